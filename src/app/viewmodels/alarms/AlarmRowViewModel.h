#pragma once

#include "alarms/AlarmConfig.h"
#include "locking/AlarmLimit.h"
#include "viewmodels/ICommand.h"
#include "viewmodels/ViewModelBase.h"
#include "viewmodels/rules/RestrictSectionViewModel.h"
#include "viewmodels/rules/WarnSectionViewModel.h"

#include <QString>
#include <QTime>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace qv {

class AlarmDayViewModel;
class ArmedActionViewModel;
class ClockTimeViewModel;
class IAppSettingsService;
class IClock;
class Messenger;
class RelayCommand;
class ViewModelList;

// One alarm as an expandable card of the alarms page: its time, title and one-line summary, a live
// countdown to the next ring, its switch, message, repeat days, the choice between warning and block,
// and a two-click delete. The row edits its AlarmConfig in place and never stores it: every change
// calls the page's change callback, which saves the whole list. While the settings are locked the row
// follows the AlarmLimit that the page applies. UI thread only.
//
// Days are usage days (05:00 to 05:00): an alarm before 05:00 rings in the night after its day.
class AlarmRowViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the alarms page")
    Q_PROPERTY(QString timeText READ timeText NOTIFY timeTextChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY summaryChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool canToggleEnabled READ canToggleEnabled NOTIFY canToggleEnabledChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(bool repeat READ repeat WRITE setRepeat NOTIFY repeatChanged)
    Q_PROPERTY(bool canToggleRepeat READ canToggleRepeat NOTIFY canToggleRepeatChanged)
    Q_PROPERTY(qv::ViewModelList* days READ days CONSTANT)
    Q_PROPERTY(bool isWarning READ isWarning WRITE setIsWarning NOTIFY isWarningChanged)
    Q_PROPERTY(bool isRestrict READ isRestrict WRITE setIsRestrict NOTIFY isRestrictChanged)
    Q_PROPERTY(bool canPickWarning READ canPickWarning NOTIFY canPickWarningChanged)
    Q_PROPERTY(qv::WarnSectionViewModel* warn READ warn CONSTANT)
    Q_PROPERTY(qv::RestrictSectionViewModel* restrict READ restrict CONSTANT)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY canDeleteChanged)
    Q_PROPERTY(qv::ArmedActionViewModel* remove READ remove CONSTANT)
    Q_PROPERTY(bool isExpanded READ isExpanded WRITE setIsExpanded NOTIFY isExpandedChanged)
    Q_PROPERTY(qv::ICommand* toggleExpandedCommand READ toggleExpandedCommand CONSTANT)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownTextChanged)
    Q_PROPERTY(bool hasCountdown READ hasCountdown NOTIFY hasCountdownChanged)
    Q_PROPERTY(double barValue READ barValue NOTIFY barValueChanged)
    Q_PROPERTY(double barMax READ barMax NOTIFY barMaxChanged)
    Q_PROPERTY(bool barOver READ barOver NOTIFY barOverChanged)

public:
    using Changed = std::function<void()>;
    using Remove = std::function<void(AlarmRowViewModel& row)>;

    // The clock, settings and messenger must outlive the row.
    AlarmRowViewModel(AlarmConfig alarm, const IClock& clock, IAppSettingsService& settings, Messenger& messenger,
        Changed changed, Remove onRemove, QObject* parent = nullptr);
    ~AlarmRowViewModel() override;

    // The record under edit, as the page stores it.
    const AlarmConfig& Alarm() const { return m_alarm; }

    QString timeText() const;
    QString title() const;
    QString summary() const;
    bool enabled() const { return m_enabled; }
    void setEnabled(bool value);
    bool canToggleEnabled() const { return !m_enabled || m_limit.CanDisable; }
    QString message() const { return m_message; }
    void setMessage(const QString& value);
    bool repeat() const { return m_repeat; }
    void setRepeat(bool value);
    bool canToggleRepeat() const { return !m_repeat || m_limit.CanStopRepeating; }
    // Monday to Sunday.
    ViewModelList* days() const { return m_days; }
    AlarmDayViewModel* Day(int mondayFirstIndex) const;
    bool isWarning() const { return !m_isRestrict; }
    // True switches the block off; false does nothing.
    void setIsWarning(bool value);
    bool isRestrict() const { return m_isRestrict; }
    void setIsRestrict(bool value);
    bool canPickWarning() const { return !m_isRestrict || m_limit.CanPickWarning; }
    // The warning's details, with the alarm's time as its clock; the block's, from that time to its end.
    WarnSectionViewModel* warn() const { return m_warn; }
    RestrictSectionViewModel* restrict() const { return m_restrict; }
    bool canDelete() const { return m_limit.CanDelete; }
    ArmedActionViewModel* remove() const { return m_remove; }
    bool isExpanded() const { return m_isExpanded; }
    void setIsExpanded(bool value);
    ICommand* toggleExpandedCommand();
    QString countdownText() const { return m_countdownText; }
    bool hasCountdown() const { return !m_countdownText.isEmpty(); }
    double barValue() const { return m_barValue; }
    double barMax() const { return m_barMax; }
    bool barOver() const { return m_barOver; }

    // The editor of the alarm's time (also the block's start) and of the block's end.
    ClockTimeViewModel* TimeEditor() const { return m_timeEditor; }
    ClockTimeViewModel* EndEditor() const { return m_endEditor; }

    // What the settings lock still allows for this alarm.
    void ApplyLimit(const AlarmLimit& limit);
    // Recomputes the countdown line and the bar from the clock.
    void RefreshCountdown();
    // The warning or block details changed: the default message follows and the page saves.
    void OnActionChanged();
    // The callback of the time editor: whether the move is taken.
    bool TryMoveTime(QTime time);
    // The callback of the end-time editor: whether the move is taken.
    bool OnEndTimeChanged(QTime time);
    // The callback of every day tick.
    void OnDaysChanged();

    // "Off", or the days, "  ·  " and the action ("Weekdays  ·  Nudge").
    QString SummaryText() const;

signals:
    void timeTextChanged();
    void titleChanged();
    void summaryChanged();
    void enabledChanged();
    void canToggleEnabledChanged();
    void messageChanged();
    void repeatChanged();
    void canToggleRepeatChanged();
    void isWarningChanged();
    void isRestrictChanged();
    void canPickWarningChanged();
    void canDeleteChanged();
    void isExpandedChanged();
    void countdownTextChanged();
    void hasCountdownChanged();
    void barValueChanged();
    void barMaxChanged();
    void barOverChanged();

private:
    QString DayText() const;
    QString ActionText() const;
    void ReArm();
    void FollowDefaultMessage();
    void SetCountdownText(const QString& text);

    AlarmConfig m_alarm;
    const IClock& m_clock;
    const Changed m_changed;
    AlarmLimit m_limit;
    QString m_lastDefaultMessage;
    bool m_enabled;
    QString m_message;
    bool m_repeat;
    bool m_isRestrict;
    bool m_isExpanded = false;
    QString m_countdownText;
    double m_barValue = 0;
    double m_barMax = 1;
    bool m_barOver = false;
    ClockTimeViewModel* m_timeEditor;
    ClockTimeViewModel* m_endEditor;
    ViewModelList* m_days;
    WarnSectionViewModel* m_warn = nullptr;
    RestrictSectionViewModel* m_restrict = nullptr;
    // False while the row is being made: the sections' set-up saves nothing.
    bool m_made = false;
    ArmedActionViewModel* m_remove;
    RelayCommand* m_toggleExpandedCommand = nullptr;
};

} // namespace qv

#pragma once

#include "ICommand.h"
#include "ViewModelBase.h"

#include <QString>
#include <QTime>
#include <functional>

namespace qv {

class RelayCommand;

// Edits a time of day as an hour text ("7", "23") and a minute text ("05", "30"), with steppers of one
// hour and five minutes that wrap around midnight. Nothing is stored here: each edit is offered to the
// owner's accept function, and the time changes only when that returns true. Text that is not a whole
// number in range, a refused time and every edit while held back are dropped, and the fields show the
// stored time again.
class ClockTimeViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the owning section")
    Q_PROPERTY(bool isHeldBack READ isHeldBack WRITE setIsHeldBack NOTIFY isHeldBackChanged)
    Q_PROPERTY(QString hourText READ hourText WRITE setHourText NOTIFY hourTextChanged)
    Q_PROPERTY(QString minuteText READ minuteText WRITE setMinuteText NOTIFY minuteTextChanged)
    Q_PROPERTY(qv::ICommand* stepHoursCommand READ stepHoursCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* stepMinutesCommand READ stepMinutesCommand CONSTANT)

public:
    // The owner's check-and-store: true when it took the proposed time.
    using Accept = std::function<bool(QTime proposed)>;

    ClockTimeViewModel(QTime initial, Accept accept, QObject* parent = nullptr);

    // The edited time. An owner may set it directly and then calls Refresh.
    QTime Time() const { return m_time; }
    void SetTime(QTime time) { m_time = time; }

    // While true every edit is refused (the settings lock keeps this time where it is).
    bool isHeldBack() const { return m_isHeldBack; }
    void setIsHeldBack(bool value);

    // The hour 0-23 without a leading zero; the minute with two digits.
    QString hourText() const;
    QString minuteText() const;
    // Typing: a whole number (blanks around it and a sign allowed) from 0 to 23, or 0 to 59.
    void setHourText(const QString& text);
    void setMinuteText(const QString& text);

    // Commands with an integer parameter, the direction (+1, -1), running StepHours or StepMinutes.
    ICommand* stepHoursCommand();
    ICommand* stepMinutesCommand();

    // Moves the time by `direction` hours, or by 5 x `direction` minutes, around midnight.
    void StepHours(int direction);
    void StepMinutes(int direction);

    // Announces hourText and minuteText again.
    void Refresh();

signals:
    void isHeldBackChanged();
    void hourTextChanged();
    void minuteTextChanged();

private:
    void type(const QString& text, int largest, const std::function<QTime(int)>& build);
    void changeTo(QTime time);
    QTime shifted(qint64 seconds) const;

    QTime m_time;
    const Accept m_accept;
    bool m_isHeldBack = false;
    RelayCommand* m_stepHoursCommand = nullptr;
    RelayCommand* m_stepMinutesCommand = nullptr;
};

} // namespace qv

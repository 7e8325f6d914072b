#pragma once

#include "BypassOptionsViewModel.h"
#include "locking/WarnRestrictLimit.h"
#include "viewmodels/ClockTimeViewModel.h"
#include "viewmodels/HoursMinutesViewModel.h"
#include "viewmodels/NumberBounds.h"
#include "viewmodels/ViewModelBase.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

namespace qv {

class GroupConfig;
class IAppSettingsService;
class Messenger;

// The warning half of one warn-and-restrict config: whether a warning comes, after how much use, how
// often it repeats, toast or full screen, how long a full-screen warning stays and its ways out. Each
// edit is written straight into the owner's config and then reported through the owner's change
// callback; the owner saves. The repeat interval never drops below the away threshold (the idle
// setting in whole minutes) and never rises above 720 minutes, the settings lock's cap or the owner's
// cap; the owner's cap is asked anew on every use. Under the lock, what would loosen the warning is
// disabled or bounded; nothing here changes a value to obey the lock. UI thread only.
class WarnSectionViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the pages that edit a warning")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString guidance READ guidance CONSTANT)
    Q_PROPERTY(bool hasEnabledSwitch READ hasEnabledSwitch CONSTANT)
    Q_PROPERTY(bool hasStyleChoice READ hasStyleChoice CONSTANT)
    Q_PROPERTY(bool hasFirstWarnTime READ hasFirstWarnTime CONSTANT)
    Q_PROPERTY(qv::ClockTimeViewModel* warnAt READ warnAt CONSTANT)
    Q_PROPERTY(bool hasWarnAt READ hasWarnAt CONSTANT)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool fullScreen READ fullScreen WRITE setFullScreen NOTIFY fullScreenChanged)
    Q_PROPERTY(bool isToast READ isToast WRITE setIsToast NOTIFY isToastChanged)
    Q_PROPERTY(bool showFullScreenOptions READ showFullScreenOptions NOTIFY showFullScreenOptionsChanged)
    Q_PROPERTY(bool repeatOn READ repeatOn WRITE setRepeatOn NOTIFY repeatOnChanged)
    Q_PROPERTY(double repeatMin READ repeatMin WRITE setRepeatMin NOTIFY repeatMinChanged)
    Q_PROPERTY(double afterMin READ afterMin WRITE setAfterMin NOTIFY afterMinChanged)
    Q_PROPERTY(double stayMinutes READ stayMinutes WRITE setStayMinutes NOTIFY stayMinutesChanged)
    Q_PROPERTY(double awayAfterMinutes READ awayAfterMinutes WRITE setAwayAfterMinutes NOTIFY awayAfterMinutesChanged)
    Q_PROPERTY(bool canToggleEnabled READ canToggleEnabled NOTIFY canToggleEnabledChanged)
    Q_PROPERTY(bool canToggleRepeat READ canToggleRepeat NOTIFY canToggleRepeatChanged)
    Q_PROPERTY(bool canPickToast READ canPickToast NOTIFY canPickToastChanged)
    Q_PROPERTY(qv::NumberBounds repeatBounds READ repeatBounds NOTIFY repeatBoundsChanged)
    Q_PROPERTY(qv::NumberBounds afterBounds READ afterBounds NOTIFY afterBoundsChanged)
    Q_PROPERTY(qv::NumberBounds stayBounds READ stayBounds NOTIFY stayBoundsChanged)
    Q_PROPERTY(qv::HoursMinutesViewModel* afterHoursMinutes READ afterHoursMinutes CONSTANT)
    Q_PROPERTY(qv::BypassOptionsViewModel* bypass READ bypass CONSTANT)

public:
    using Changed = std::function<void()>;
    // The longest repeat interval in minutes the owner allows now; none for no cap.
    using CapProvider = std::function<std::optional<int>()>;

    // The config, the settings service and the messenger must outlive the section. Making the section
    // stores a missing first-warning time, fits the repeat interval, raises the stay to at least a
    // minute and caps the snooze, all in the config without calling back; they are saved with the
    // owner's next save.
    WarnSectionViewModel(GroupConfig& config, QString guidance, IAppSettingsService& settings, Messenger& messenger,
        Changed changed, CapProvider cap, QObject* parent = nullptr);

    // Set by the owner right after construction, before a view shows the section.
    const QString& title() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }
    bool hasEnabledSwitch() const { return m_hasEnabledSwitch; }
    void SetHasEnabledSwitch(bool value) { m_hasEnabledSwitch = value; }
    bool hasStyleChoice() const { return m_hasStyleChoice; }
    void SetHasStyleChoice(bool value) { m_hasStyleChoice = value; }
    bool hasFirstWarnTime() const { return m_hasFirstWarnTime; }
    void SetHasFirstWarnTime(bool value) { m_hasFirstWarnTime = value; }
    // The clock time at which the warning comes (an alarm's), owned by the owner; null for none.
    ClockTimeViewModel* warnAt() const { return m_warnAt; }
    void SetWarnAt(ClockTimeViewModel* clock) { m_warnAt = clock; }
    bool hasWarnAt() const { return m_warnAt != nullptr; }
    // Every refit moves the repeat interval to the top of its bounds.
    void SetPinRepeatToMax(bool value) { m_pinRepeatToMax = value; }
    // The owner stores "remind again" itself (watching repeatOnChanged); the config's is left alone.
    void SetRepeatOnKeptByOwner(bool value) { m_repeatOnKeptByOwner = value; }
    // A full-screen warning stays at least as long as the away threshold.
    void SetStayAtLeastAway(bool value) { m_stayAtLeastAway = value; }

    const QString& guidance() const { return m_guidance; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool value);
    bool fullScreen() const { return m_fullScreen; }
    void setFullScreen(bool value);
    bool isToast() const { return !m_fullScreen; }
    // True picks the toast; false changes nothing (the full-screen choice is its own button).
    void setIsToast(bool value);
    bool showFullScreenOptions() const { return m_enabled && m_fullScreen; }
    bool repeatOn() const { return m_repeatOn; }
    void setRepeatOn(bool value);
    double repeatMin() const { return m_repeatMin; }
    void setRepeatMin(double value);
    double afterMin() const { return m_afterMin; }
    void setAfterMin(double value);
    // Fractional minutes: 90 seconds are 1.5.
    double stayMinutes() const { return m_stayMinutes; }
    void setStayMinutes(double value);
    double awayAfterMinutes() const { return m_awayAfterMinutes; }
    void setAwayAfterMinutes(double value);
    double minStayMinutes() const;

    bool canToggleEnabled() const { return !m_enabled || m_limit.CanDisableWarn; }
    bool canToggleRepeat() const { return !m_repeatOn || m_limit.CanStopReminding; }
    bool canPickToast() const { return !m_fullScreen || m_limit.CanPickToast; }
    NumberBounds repeatBounds() const;
    NumberBounds afterBounds() const;
    NumberBounds stayBounds() const;
    HoursMinutesViewModel* afterHoursMinutes() const { return m_afterHoursMinutes; }
    BypassOptionsViewModel* bypass() const { return m_bypass; }

    // The owner's settings-lock limit, or WarnRestrictLimit::None() while unlocked.
    void ApplyLimit(const WarnRestrictLimit& limit);
    // Announces the repeat bounds again and brings the interval within them (to their top when pinned).
    void RefitRepeat();
    // Keeps the snooze no longer than the repeat interval.
    void CapSnooze();
    // The stored idle threshold in whole minutes, rounded up, at least 1 (120 s when unset or unreadable).
    int StoredAwayAfterMinutes() const;

signals:
    void enabledChanged();
    void fullScreenChanged();
    void isToastChanged();
    void showFullScreenOptionsChanged();
    void repeatOnChanged();
    void repeatMinChanged();
    void afterMinChanged();
    void stayMinutesChanged();
    void awayAfterMinutesChanged();
    void canToggleEnabledChanged();
    void canToggleRepeatChanged();
    void canPickToastChanged();
    void repeatBoundsChanged();
    void afterBoundsChanged();
    void stayBoundsChanged();

private:
    // Stores a changed value, runs the side effect, then notifies the names in order.
    template <typename T, typename Effect>
    void edit(T& field, T value, std::initializer_list<const char*> names, Effect&& effect);
    void reportChange();

    GroupConfig& m_config;
    const QString m_guidance;
    IAppSettingsService& m_settings;
    const Changed m_changed;
    const CapProvider m_cap;
    WarnRestrictLimit m_limit = WarnRestrictLimit::None();
    // While the constructor runs no change is reported.
    bool m_making = true;

    QString m_title = QStringLiteral("Overuse warning");
    bool m_hasEnabledSwitch = true;
    bool m_hasStyleChoice = true;
    bool m_hasFirstWarnTime = true;
    ClockTimeViewModel* m_warnAt = nullptr;
    bool m_pinRepeatToMax = false;
    bool m_repeatOnKeptByOwner = false;
    bool m_stayAtLeastAway = false;

    bool m_enabled = false;
    bool m_fullScreen = false;
    bool m_repeatOn = false;
    double m_repeatMin = 0;
    double m_afterMin = 0;
    double m_stayMinutes = 1;
    double m_awayAfterMinutes = 1;
    HoursMinutesViewModel* m_afterHoursMinutes = nullptr;
    BypassOptionsViewModel* m_bypass = nullptr;
};

} // namespace qv

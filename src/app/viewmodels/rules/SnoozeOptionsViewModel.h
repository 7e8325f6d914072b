#pragma once

#include "guard/SnoozeConfig.h"
#include "locking/SnoozeLimit.h"
#include "viewmodels/NumberBounds.h"
#include "viewmodels/ViewModelBase.h"

#include <QString>

namespace qv {

// The snooze card of a warning or block: the switch, the length of one snooze (1 to 5 minutes) and
// the number of snoozes (1 or 2). The values are kept as the number boxes edit them and become a
// SnoozeConfig only through ToConfig. Under the settings lock a snooze that is off may be switched on
// only when the locked baseline had it on, and its length and count may not rise above the baseline's;
// nothing here changes a value to obey the lock, the bounds and switches only stop loosening edits.
// UI thread only.
class SnoozeOptionsViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the bypass options")
    Q_PROPERTY(QString hint READ hint CONSTANT)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool canToggle READ canToggle NOTIFY canToggleChanged)
    Q_PROPERTY(double minutes READ minutes WRITE setMinutes NOTIFY minutesChanged)
    Q_PROPERTY(qv::NumberBounds minutesBounds READ minutesBounds NOTIFY minutesBoundsChanged)
    Q_PROPERTY(double max READ max WRITE setMax NOTIFY maxChanged)
    Q_PROPERTY(qv::NumberBounds maxBounds READ maxBounds NOTIFY maxBoundsChanged)
    Q_PROPERTY(bool perSession READ perSession WRITE setPerSession NOTIFY perSessionChanged)
    Q_PROPERTY(QString maxLabel READ maxLabel NOTIFY maxLabelChanged)

public:
    // Takes the config's values as they are (no clamping).
    SnoozeOptionsViewModel(const SnoozeConfig& config, QString hint, QObject* parent = nullptr);

    const QString& hint() const { return m_hint; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool value);
    // The switch may be used: always while on; while off, when the limit lets it be switched on.
    bool canToggle() const { return m_enabled || m_limit.CanEnable; }
    double minutes() const { return m_minutes; }
    void setMinutes(double value);
    // 1..5, capped by the lock (with its note) and then by the owner's minutes cap (without a note).
    NumberBounds minutesBounds() const;
    double max() const { return m_max; }
    void setMax(double value);
    // 1..2, capped by the lock.
    NumberBounds maxBounds() const;
    // The count is told per session (the session warning) rather than per day.
    bool perSession() const { return m_perSession; }
    void setPerSession(bool value);
    QString maxLabel() const;

    // The values as a config: minutes and count truncated to whole numbers and clamped to 1..5 and 1..2.
    SnoozeConfig ToConfig() const;
    // Stores what the settings lock allows and announces the switch and both bounds; changes no value.
    void ApplyLimit(const SnoozeLimit& limit);
    // Keeps a snooze no longer than `minutes` (clamped to 1..5); a longer one is shortened to it.
    void CapAt(int minutes);

signals:
    void enabledChanged();
    void canToggleChanged();
    void minutesChanged();
    void minutesBoundsChanged();
    void maxChanged();
    void maxBoundsChanged();
    void perSessionChanged();
    void maxLabelChanged();

private:
    const QString m_hint;
    bool m_enabled = false;
    double m_minutes = 0;
    double m_max = 0;
    bool m_perSession = false;
    int m_minutesCap = 5;
    SnoozeLimit m_limit = SnoozeLimit::None();
};

} // namespace qv

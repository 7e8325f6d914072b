#pragma once

#include "BypassOptionsViewModel.h"
#include "locking/WarnRestrictLimit.h"
#include "viewmodels/ClockTimeViewModel.h"
#include "viewmodels/HoursMinutesViewModel.h"
#include "viewmodels/NumberBounds.h"
#include "viewmodels/ViewModelBase.h"

#include <QString>
#include <functional>

namespace qv {

class GroupConfig;

// The block half of one warn-and-restrict config: whether a full-screen block comes, after how many
// minutes of the day's use (or, for an alarm, between two clock times the owner provides), and the
// snooze that can put it off. Each edit is written straight into the owner's config and then reported
// through the owner's change callback; the owner saves. A block never takes a typed sentence. Under the
// settings lock the switch and the minutes only tighten; nothing here changes a value to obey the lock.
// UI thread only.
class RestrictSectionViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the pages that edit a block")
    Q_PROPERTY(QString guidance READ guidance CONSTANT)
    Q_PROPERTY(QString blockTimeHint READ blockTimeHint CONSTANT)
    Q_PROPERTY(bool splitHoursMinutes READ splitHoursMinutes CONSTANT)
    Q_PROPERTY(QString blockAfterLabel READ blockAfterLabel CONSTANT)
    Q_PROPERTY(bool hasEnabledSwitch READ hasEnabledSwitch CONSTANT)
    Q_PROPERTY(bool hasBlockTime READ hasBlockTime CONSTANT)
    Q_PROPERTY(qv::ClockTimeViewModel* blockAt READ blockAt CONSTANT)
    Q_PROPERTY(bool hasBlockAt READ hasBlockAt CONSTANT)
    Q_PROPERTY(qv::ClockTimeViewModel* blockUntil READ blockUntil CONSTANT)
    Q_PROPERTY(bool hasBlockUntil READ hasBlockUntil CONSTANT)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool canToggleEnabled READ canToggleEnabled NOTIFY canToggleEnabledChanged)
    Q_PROPERTY(double blockMinutes READ blockMinutes WRITE setBlockMinutes NOTIFY blockMinutesChanged)
    Q_PROPERTY(qv::NumberBounds blockMinutesBounds READ blockMinutesBounds NOTIFY blockMinutesBoundsChanged)
    Q_PROPERTY(qv::HoursMinutesViewModel* blockHoursMinutes READ blockHoursMinutes CONSTANT)
    Q_PROPERTY(qv::BypassOptionsViewModel* bypass READ bypass CONSTANT)

public:
    using Changed = std::function<void()>;

    // The config must outlive the section. Making the section raises the config's block minutes to
    // `smallestMinutes` without calling back; that is saved with the owner's next save.
    RestrictSectionViewModel(GroupConfig& config, QString guidance, QString blockTimeHint, Changed changed,
        bool splitHoursMinutes, int smallestMinutes, QObject* parent = nullptr);

    const QString& guidance() const { return m_guidance; }
    const QString& blockTimeHint() const { return m_blockTimeHint; }
    bool splitHoursMinutes() const { return m_split; }
    // "Block after" beside hours and minutes, "Block after (min)" beside one minutes box.
    QString blockAfterLabel() const;

    // Set by the owner right after construction, before a view shows the section.
    bool hasEnabledSwitch() const { return m_hasEnabledSwitch; }
    void SetHasEnabledSwitch(bool value) { m_hasEnabledSwitch = value; }
    bool hasBlockTime() const { return m_hasBlockTime; }
    void SetHasBlockTime(bool value) { m_hasBlockTime = value; }
    // The start and end clocks of a timed block, owned by the owner; null for none.
    ClockTimeViewModel* blockAt() const { return m_blockAt; }
    void SetBlockAt(ClockTimeViewModel* clock) { m_blockAt = clock; }
    bool hasBlockAt() const { return m_blockAt != nullptr; }
    ClockTimeViewModel* blockUntil() const { return m_blockUntil; }
    void SetBlockUntil(ClockTimeViewModel* clock) { m_blockUntil = clock; }
    bool hasBlockUntil() const { return m_blockUntil != nullptr; }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool value);
    bool canToggleEnabled() const { return !m_enabled || m_limit.CanDisableRestrict; }
    double blockMinutes() const { return m_blockMinutes; }
    void setBlockMinutes(double value);
    // From the owner's smallest minutes to 1440, capped by the lock.
    NumberBounds blockMinutesBounds() const;
    HoursMinutesViewModel* blockHoursMinutes() const { return m_blockHoursMinutes; }
    BypassOptionsViewModel* bypass() const { return m_bypass; }

    // The owner's settings-lock limit, or WarnRestrictLimit::None() while unlocked.
    void ApplyLimit(const WarnRestrictLimit& limit);

signals:
    void enabledChanged();
    void canToggleEnabledChanged();
    void blockMinutesChanged();
    void blockMinutesBoundsChanged();

private:
    void reportChange();

    GroupConfig& m_config;
    const QString m_guidance;
    const QString m_blockTimeHint;
    const Changed m_changed;
    const bool m_split;
    const int m_smallest;
    WarnRestrictLimit m_limit = WarnRestrictLimit::None();

    bool m_hasEnabledSwitch = true;
    bool m_hasBlockTime = true;
    ClockTimeViewModel* m_blockAt = nullptr;
    ClockTimeViewModel* m_blockUntil = nullptr;

    bool m_enabled = false;
    double m_blockMinutes = 0;
    HoursMinutesViewModel* m_blockHoursMinutes = nullptr;
    BypassOptionsViewModel* m_bypass = nullptr;
};

} // namespace qv

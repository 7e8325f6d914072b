#include "RestrictSectionViewModel.h"

#include "BypassOptionsViewModel.h"
#include "common/Boundary.h"
#include "common/Saturating.h"
#include "guard/GroupConfig.h"
#include "viewmodels/HoursMinutesViewModel.h"

#include <algorithm>
#include <utility>

namespace qv {

namespace {

constexpr double kBlockMax = 1440;

} // namespace

RestrictSectionViewModel::RestrictSectionViewModel(GroupConfig& config, QString guidance, QString blockTimeHint,
    Changed changed, bool splitHoursMinutes, int smallestMinutes, QObject* parent)
    : ViewModelBase(parent)
    , m_config(config)
    , m_guidance(std::move(guidance))
    , m_blockTimeHint(std::move(blockTimeHint))
    , m_changed(std::move(changed))
    , m_split(splitHoursMinutes)
    , m_smallest(smallestMinutes)
    , m_enabled(config.RestrictEnabled)
{
    m_config.RestrictAfterMinutes = std::max(m_config.RestrictAfterMinutes, m_smallest);
    m_blockMinutes = m_config.RestrictAfterMinutes;

    m_blockHoursMinutes = new HoursMinutesViewModel(
        [this] { return blockMinutesBounds(); }, [this](double total) { setBlockMinutes(total); }, this);
    m_blockHoursMinutes->Show(m_blockMinutes);

    m_bypass = new BypassOptionsViewModel(BypassOptions { m_config.RestrictSnooze, false }, QString(), QString(),
        QStringLiteral("Put the block off for a while."), false, true, this);
    connect(m_bypass, &BypassOptionsViewModel::optionsChanged, this, [this] {
        m_config.RestrictSnooze = m_bypass->Options().Snooze;
        reportChange();
    });
}

QString RestrictSectionViewModel::blockAfterLabel() const
{
    return m_split ? QStringLiteral("Block after") : QStringLiteral("Block after (min)");
}

void RestrictSectionViewModel::reportChange()
{
    if (m_changed) {
        Boundary::run(QStringLiteral("block change failed"), m_changed);
    }
}

void RestrictSectionViewModel::setEnabled(bool value)
{
    if (m_enabled == value) {
        return;
    }
    m_enabled = value;
    m_config.RestrictEnabled = value;
    reportChange();
    emit enabledChanged();
    emit canToggleEnabledChanged();
}

void RestrictSectionViewModel::setBlockMinutes(double value)
{
    if (m_blockMinutes == value) {
        return;
    }
    m_blockMinutes = value;
    m_config.RestrictAfterMinutes = Saturating::WholePart(value);
    reportChange();
    emit blockMinutesChanged();
}

NumberBounds RestrictSectionViewModel::blockMinutesBounds() const
{
    return NumberBounds::AtMost(m_smallest, kBlockMax,
        m_limit.MaxRestrictAfterMin ? std::optional<double>(*m_limit.MaxRestrictAfterMin) : std::nullopt);
}

void RestrictSectionViewModel::ApplyLimit(const WarnRestrictLimit& limit)
{
    m_limit = limit;
    m_bypass->ApplyLimit(BypassLimit { false, limit.RestrictSnooze });
    emit canToggleEnabledChanged();
    emit blockMinutesBoundsChanged();
    m_blockHoursMinutes->RefreshBounds();
}

} // namespace qv

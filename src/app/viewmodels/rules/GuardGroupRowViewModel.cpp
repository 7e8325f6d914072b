#include "GuardGroupRowViewModel.h"

#include "RuleText.h"

#include <utility>

namespace qv {

GuardGroupRowViewModel::GuardGroupRowViewModel(GuardGroup group, Toggle toggle, Delete remove, QObject* parent)
    : ViewModelBase(parent)
    , m_group(std::move(group))
    , m_toggle(std::move(toggle))
    , m_enabled(m_group.Enabled)
    , m_delete(new ArmedActionViewModel(
          QStringLiteral("Delete"), QStringLiteral("Click again to delete"),
          [this, remove = std::move(remove)] { return remove(*this); }, this))
{
}

QString GuardGroupRowViewModel::membersSummary() const
{
    return RuleText::MembersSummary(m_group);
}

QString GuardGroupRowViewModel::effectLine() const
{
    return RuleText::EffectLine(m_group.Config);
}

void GuardGroupRowViewModel::setEnabled(bool value)
{
    if (m_enabled == value) {
        return;
    }
    m_enabled = value;
    if (!m_silent && m_toggle) {
        // The callback may put the switch back (a failed save); the notifications below then
        // announce whatever state the switch ended in.
        m_toggle(*this, value);
    }
    emit enabledChanged();
    emit rowOpacityChanged();
    emit canToggleEnabledChanged();
}

void GuardGroupRowViewModel::SetEnabledSilently(bool value)
{
    m_silent = true;
    setEnabled(value);
    m_silent = false;
}

void GuardGroupRowViewModel::SetToday(std::optional<RuleTodayViewModel> value)
{
    if (m_today == value) {
        return;
    }
    const bool had = m_today.has_value();
    m_today = std::move(value);
    emit todayChanged();
    if (had != m_today.has_value()) {
        emit hasTodayChanged();
    }
}

void GuardGroupRowViewModel::ApplyLimit(const RuleLimit& limit)
{
    m_limit = limit;
    emit canToggleEnabledChanged();
    emit canDeleteChanged();
}

} // namespace qv

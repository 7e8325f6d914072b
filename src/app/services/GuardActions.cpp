#include "GuardActions.h"

#include "guard/GuardEngine.h"

namespace qv {

GuardActions::GuardActions(GuardEngine& engine)
    : m_engine(engine)
{
}

std::optional<QDateTime> GuardActions::DisabledUntil() const
{
    return m_engine.DisabledUntil();
}

bool GuardActions::PauseUsedToday() const
{
    return m_engine.PauseUsedToday();
}

void GuardActions::QuickDisable(int minutes)
{
    m_engine.QuickDisable(minutes);
}

void GuardActions::CancelQuickDisable()
{
    m_engine.CancelQuickDisable();
}

void GuardActions::ContinueAfterWarning(qint64 groupId, PromptAnswer answer)
{
    m_engine.ContinueAfterWarning(groupId, answer);
}

void GuardActions::ContinueAfterRestrict(qint64 groupId, PromptAnswer answer)
{
    m_engine.ContinueAfterRestrict(groupId, answer);
}

void GuardActions::RetryWarnSoon(qint64 groupId, int seconds)
{
    m_engine.RetryWarnSoon(groupId, seconds);
}

void GuardActions::RetryRestrictSoon(qint64 groupId, int seconds)
{
    m_engine.RetryRestrictSoon(groupId, seconds);
}

std::vector<GroupStatus> GuardActions::GetStatus()
{
    return m_engine.GetStatus();
}

} // namespace qv

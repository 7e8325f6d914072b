#include "common/TimedHold.h"

namespace qv {

TimedHold::TimedHold(const QDateTime& since, std::chrono::seconds length)
    : m_since(since)
    , m_length(length)
{
}

QDateTime TimedHold::Until() const
{
    return m_since.addSecs(m_length.count());
}

bool TimedHold::Covers(const QDateTime& at) const
{
    return at < Until() && !SetBackBefore(m_since, at);
}

bool TimedHold::SetBackBefore(const QDateTime& since, const QDateTime& at)
{
    return at.msecsTo(since) > std::chrono::milliseconds(kLateSampleSlack).count();
}

} // namespace qv

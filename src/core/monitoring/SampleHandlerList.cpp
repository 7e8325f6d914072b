#include "monitoring/SampleHandlerList.h"

#include <algorithm>

namespace qv {

SampleHandlerList::Id SampleHandlerList::Add(Handler handler)
{
    const Id id = m_nextId++;
    m_handlers.emplace_back(id, std::move(handler));
    return id;
}

bool SampleHandlerList::Remove(Id id)
{
    const auto it
        = std::find_if(m_handlers.begin(), m_handlers.end(), [id](const auto& entry) { return entry.first == id; });
    if (it == m_handlers.end()) {
        return false;
    }
    m_handlers.erase(it);
    return true;
}

std::vector<SampleHandlerList::Handler> SampleHandlerList::Snapshot() const
{
    std::vector<Handler> copy;
    copy.reserve(m_handlers.size());
    for (const auto& entry : m_handlers) {
        copy.push_back(entry.second);
    }
    return copy;
}

} // namespace qv

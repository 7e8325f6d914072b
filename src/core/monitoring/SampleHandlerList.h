#pragma once

#include "common/ActivitySample.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace qv {

// The ordered per-sample handlers of the monitoring host. Used on the UI thread only, so it holds no
// lock.
class SampleHandlerList {
public:
    using Handler = std::function<void(const ActivitySample&)>;
    using Id = std::uint64_t;

    // Appends a handler; the id removes it again.
    Id Add(Handler handler);
    // False when the id is not in the list (any more).
    bool Remove(Id id);

    // The handlers as they are now, in list order; a handler that adds or removes handlers while a
    // copy is being run does not change that copy.
    std::vector<Handler> Snapshot() const;

    bool Empty() const { return m_handlers.empty(); }

private:
    Id m_nextId = 1;
    std::vector<std::pair<Id, Handler>> m_handlers;
};

} // namespace qv

#pragma once

#include "common/Event.h"

#include <functional>
#include <utility>
#include <vector>

namespace qv {

// The events and callbacks of one call of an engine, queued while the engine holds its lock and run
// after it released it, so that handlers may call back into the engine:
//
//     PendingActions pending;
//     {
//         const std::lock_guard lock(m_mutex);
//         ...
//         pending.raise(Changed, value);
//     }
//     pending.run();
//
// One instance per call, used by one thread; not shared.
class PendingActions {
public:
    void add(std::function<void()> action) { m_actions.push_back(std::move(action)); }

    // Queues raising the event with copies of the values.
    template <typename... Args, typename... Values> void raise(const Event<Args...>& event, Values&&... values)
    {
        m_actions.push_back(event.deferred(std::forward<Values>(values)...));
    }

    bool empty() const noexcept { return m_actions.empty(); }

    // Runs every queued action in order, also after one threw, and empties the queue. When any threw,
    // their errors are thrown together as one AggregateError (inner aggregates flattened).
    void run()
    {
        std::vector<std::function<void()>> actions = std::exchange(m_actions, {});
        std::vector<std::exception_ptr> errors;
        for (auto& action : actions) {
            try {
                action();
            } catch (...) {
                AggregateError::Collect(errors, std::current_exception());
            }
        }
        if (!errors.empty()) {
            throw AggregateError(std::move(errors));
        }
    }

private:
    std::vector<std::function<void()>> m_actions;
};

} // namespace qv

#pragma once

#include "common/AggregateError.h"
#include "common/Subscription.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

namespace qv {

// An event of the core: a list of handlers, called in the order they subscribed. Used instead of Qt
// signals so the core stays free of QObject and so that engines can queue the events of one call
// under their lock and raise them after releasing it (see PendingActions).
//
// raise() calls every handler, also after one threw; the errors of all that threw are then thrown
// together as one AggregateError. It calls the handlers that were subscribed when it started, so a
// handler may subscribe or unsubscribe (itself or others) while it runs; a handler unsubscribed on
// another thread during a raise may still get that one call. Handlers run on the raising thread,
// with no lock of the event held. Subscribing, unsubscribing and raising are safe from any thread.
//
// Declare heavy arguments as const references: Event<const ActivitySample&>.
template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler; the id ends it through unsubscribe().
    Id subscribe(Handler handler)
    {
        const std::lock_guard lock(m_state->mutex);
        const Id id = m_state->nextId++;
        m_state->handlers.emplace_back(id, std::make_shared<const Handler>(std::move(handler)));
        return id;
    }

    // Removes a handler; false when the id is not subscribed (any more).
    bool unsubscribe(Id id) { return remove(*m_state, id); }

    // Adds a handler for as long as the returned subscription lives.
    [[nodiscard]] Subscription subscribeScoped(Handler handler)
    {
        const Id id = subscribe(std::move(handler));
        return Subscription([weak = std::weak_ptr<State>(m_state), id] {
            if (const auto state = weak.lock()) {
                remove(*state, id);
            }
        });
    }

    bool empty() const
    {
        const std::lock_guard lock(m_state->mutex);
        return m_state->handlers.empty();
    }

    // Calls every handler with the arguments; throws AggregateError when any of them threw.
    void raise(Args... args) const { raiseOn(*m_state, args...); }

    // A call that raises this event later with copies of the values, e.g. for PendingActions. The call
    // keeps the event's handler list alive by itself, so it stays safe after the event is destroyed.
    template <typename... Values> std::function<void()> deferred(Values&&... values) const
    {
        return [state = m_state, captured = std::make_tuple(std::forward<Values>(values)...)]() {
            std::apply([&state](const auto&... arguments) { raiseOn(*state, arguments...); }, captured);
        };
    }

private:
    struct State {
        mutable std::mutex mutex; // guards nextId and handlers
        Id nextId = 1;
        std::vector<std::pair<Id, std::shared_ptr<const Handler>>> handlers;
    };

    static bool remove(State& state, Id id)
    {
        const std::lock_guard lock(state.mutex);
        for (auto it = state.handlers.begin(); it != state.handlers.end(); ++it) {
            if (it->first == id) {
                state.handlers.erase(it);
                return true;
            }
        }
        return false;
    }

    template <typename... Values> static void raiseOn(const State& state, Values&&... values)
    {
        std::vector<std::shared_ptr<const Handler>> snapshot;
        {
            const std::lock_guard lock(state.mutex);
            snapshot.reserve(state.handlers.size());
            for (const auto& entry : state.handlers) {
                snapshot.push_back(entry.second);
            }
        }
        std::vector<std::exception_ptr> errors;
        for (const auto& handler : snapshot) {
            try {
                (*handler)(values...);
            } catch (...) {
                AggregateError::Collect(errors, std::current_exception());
            }
        }
        if (!errors.empty()) {
            throw AggregateError(std::move(errors));
        }
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace qv

#pragma once

#include "common/Event.h"
#include "common/Subscription.h"
#include "monitoring/SampleHandlerList.h"

#include <utility>
#include <vector>

namespace qv {

// The handlers a coordinator adds at construction, removed together (in the order they were added) by
// Dispose or the destructor. The lists and events must outlive it. UI thread.
class CoordinatorWiring {
public:
    CoordinatorWiring() = default;
    ~CoordinatorWiring() { Dispose(); }

    CoordinatorWiring(const CoordinatorWiring&) = delete;
    CoordinatorWiring& operator=(const CoordinatorWiring&) = delete;

    void AddSampleHandler(SampleHandlerList& list, SampleHandlerList::Handler handler)
    {
        const SampleHandlerList::Id id = list.Add(std::move(handler));
        m_subscriptions.emplace_back([&list, id] { list.Remove(id); });
    }

    template <typename... Args, typename Handler> void Subscribe(Event<Args...>& event, Handler handler)
    {
        m_subscriptions.push_back(event.subscribeScoped(std::move(handler)));
    }

    void Dispose()
    {
        for (Subscription& subscription : m_subscriptions) {
            subscription.reset();
        }
        m_subscriptions.clear();
    }

private:
    std::vector<Subscription> m_subscriptions;
};

} // namespace qv

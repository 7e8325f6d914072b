#include "common/Event.h"

#include "common/AggregateError.h"
#include "common/PendingActions.h"
#include "core/common/QtPrinters.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv {
namespace {

std::vector<std::string> messagesOf(const AggregateError& error)
{
    std::vector<std::string> messages;
    for (const auto& inner : error.Errors()) {
        messages.push_back(AggregateError::MessageOf(inner));
    }
    return messages;
}

TEST(Event, CallsHandlersInOrderWithTheArguments)
{
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    event.subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    event.subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.raise(1, "x");
    EXPECT_EQ(calls, (std::vector<std::string> { "a1x", "b1x" }));
}

TEST(Event, EveryHandlerRunsAndTheErrorsComeTogether)
{
    Event<> event;
    std::vector<int> ran;
    event.subscribe([&] {
        ran.push_back(1);
        throw std::runtime_error("first");
    });
    event.subscribe([&] { ran.push_back(2); });
    event.subscribe([&] {
        ran.push_back(3);
        throw std::logic_error("third");
    });
    try {
        event.raise();
        ADD_FAILURE() << "no error";
    } catch (const AggregateError& e) {
        EXPECT_EQ(messagesOf(e), (std::vector<std::string> { "first", "third" }));
        EXPECT_STREQ(e.what(), "One or more errors occurred. (first) (third)");
    }
    EXPECT_EQ(ran, (std::vector<int> { 1, 2, 3 }));
}

TEST(Event, OneFailingHandlerStillGivesAnAggregate)
{
    Event<> event;
    event.subscribe([] { throw 42; });
    try {
        event.raise();
        ADD_FAILURE() << "no error";
    } catch (const AggregateError& e) {
        ASSERT_EQ(e.Errors().size(), 1U);
        EXPECT_EQ(AggregateError::MessageOf(e.Errors()[0]), "unknown exception");
    }
}

TEST(Event, UnsubscribeAndScopedSubscriptionsStopTheCalls)
{
    Event<int> event;
    int a = 0;
    int b = 0;
    const auto id = event.subscribe([&](int n) { a += n; });
    {
        const Subscription scoped = event.subscribeScoped([&](int n) { b += n; });
        event.raise(1);
    }
    event.raise(10);
    EXPECT_TRUE(event.unsubscribe(id));
    EXPECT_FALSE(event.unsubscribe(id));
    event.raise(100);
    EXPECT_EQ(a, 11);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(event.empty());
}

TEST(Event, ASubscriptionMayOutliveItsEvent)
{
    Subscription subscription;
    {
        Event<> event;
        subscription = event.subscribeScoped([] {});
    }
    subscription.reset(); // nothing left to unsubscribe from; must not touch the destroyed event
    EXPECT_FALSE(subscription);
}

TEST(Event, AHandlerMayUnsubscribeItselfWhileRaised)
{
    Event<> event;
    int calls = 0;
    Event<>::Id id = 0;
    id = event.subscribe([&] {
        ++calls;
        event.unsubscribe(id);
    });
    event.raise();
    event.raise();
    EXPECT_EQ(calls, 1);
}

TEST(PendingActions, RunAllInOrderAfterTheLockAndAggregateFlat)
{
    Event<int> changed;
    std::vector<std::string> log;
    changed.subscribe([&](int n) { log.push_back("h1:" + std::to_string(n)); });
    changed.subscribe([&](int n) {
        log.push_back("h2:" + std::to_string(n));
        throw std::runtime_error("handler " + std::to_string(n));
    });

    PendingActions pending;
    int value = 1;
    pending.raise(changed, value);
    value = 2; // the queued raise keeps the value it was given
    pending.add([&] {
        log.push_back("action");
        throw std::runtime_error("action");
    });
    pending.raise(changed, value);
    EXPECT_TRUE(log.empty()) << "nothing runs before run()";

    try {
        pending.run();
        ADD_FAILURE() << "no error";
    } catch (const AggregateError& e) {
        EXPECT_EQ(messagesOf(e), (std::vector<std::string> { "handler 1", "action", "handler 2" }));
    }
    EXPECT_EQ(log, (std::vector<std::string> { "h1:1", "h2:1", "action", "h1:2", "h2:2" }));
    EXPECT_TRUE(pending.empty());
    EXPECT_NO_THROW(pending.run());
}

TEST(PendingActions, AQueuedRaiseSurvivesTheEvent)
{
    PendingActions pending;
    int calls = 0;
    {
        Event<> event;
        event.subscribe([&] { ++calls; });
        pending.raise(event);
    }
    pending.run();
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace qv

#include "services/Messenger.h"

#include "common/AggregateError.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv {
namespace {

// A recipient that records what reached it, under its own name.
class Recipient : public QObject {
public:
    explicit Recipient(std::string name, std::vector<std::string>* log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }

    template <typename Message> void listen(Messenger& messenger)
    {
        messenger.Register<Message>(this, [](Recipient* self, const Message& message) {
            self->m_log->push_back(self->m_name + ": " + message.toString().toStdString());
        });
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

template <typename Message> Message sample();
template <> ManualBlockShortcutMessage sample()
{
    return { Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier };
}
template <> NavigateMessage sample()
{
    return { QStringLiteral("blockscreen") };
}
template <> OpenRuleMessage sample()
{
    return { 42 };
}
template <> RulesChangedMessage sample()
{
    return {};
}
template <> SettingsChangedMessage sample()
{
    return {};
}
template <> SettingsLockChangedMessage sample()
{
    return {};
}
template <> SettingsReplacedMessage sample()
{
    return {};
}
template <> StatsChangedMessage sample()
{
    return {};
}

// A message of another type than Message, to show that types do not cross.
template <typename Message> auto otherThan()
{
    if constexpr (std::is_same_v<Message, NavigateMessage>) {
        return OpenRuleMessage { 7 };
    } else {
        return NavigateMessage { QStringLiteral("home") };
    }
}

template <typename Message> class EveryMessageType : public ::testing::Test {
};

using MessageTypes = ::testing::Types<ManualBlockShortcutMessage, NavigateMessage, OpenRuleMessage, RulesChangedMessage,
    SettingsChangedMessage, SettingsLockChangedMessage, SettingsReplacedMessage, StatsChangedMessage>;
TYPED_TEST_SUITE(EveryMessageType, MessageTypes);

TYPED_TEST(EveryMessageType, ReachesEveryRecipientOfItsTypeAndNoOther)
{
    using Message = TypeParam;
    using Other = decltype(otherThan<Message>());
    Messenger messenger;
    std::vector<std::string> log;
    Recipient first("first", &log);
    Recipient second("second", &log);
    Recipient bystander("bystander", &log);
    first.listen<Message>(messenger);
    second.listen<Message>(messenger);
    bystander.listen<Other>(messenger);

    const Message message = sample<Message>();
    messenger.Send(message);

    const std::string text = message.toString().toStdString();
    EXPECT_EQ(log, (std::vector<std::string> { "first: " + text, "second: " + text }));
}

TEST(Messages, PrintedForms)
{
    struct Case {
        QString actual;
        const char* expected;
    };
    const Case cases[] = {
        { NavigateMessage { QStringLiteral("home") }.toString(), "NavigateMessage { Page = home }" },
        { OpenRuleMessage { -3 }.toString(), "OpenRuleMessage { RuleId = -3 }" },
        { RulesChangedMessage {}.toString(), "RulesChangedMessage { }" },
        { SettingsChangedMessage {}.toString(), "SettingsChangedMessage { }" },
        { SettingsLockChangedMessage {}.toString(), "SettingsLockChangedMessage { }" },
        { SettingsReplacedMessage {}.toString(), "SettingsReplacedMessage { }" },
        { StatsChangedMessage {}.toString(), "StatsChangedMessage { }" },
        { ManualBlockShortcutMessage { Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier }.toString(),
            "ManualBlockShortcutMessage { Key = Key_B, Modifiers = ShiftModifier|ControlModifier }" },
        { ManualBlockShortcutMessage { Qt::Key_F12, Qt::NoModifier }.toString(),
            "ManualBlockShortcutMessage { Key = Key_F12, Modifiers = NoModifier }" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual.toStdString(), c.expected);
    }
}

TEST(Messages, EqualityComparesMembers)
{
    EXPECT_EQ(NavigateMessage { QStringLiteral("home") }, NavigateMessage { QStringLiteral("home") });
    EXPECT_NE(NavigateMessage { QStringLiteral("home") }, NavigateMessage { QStringLiteral("Home") });
    EXPECT_NE(OpenRuleMessage { 1 }, OpenRuleMessage { 2 });
    const ManualBlockShortcutMessage ctrlB { Qt::Key_B, Qt::ControlModifier };
    EXPECT_EQ(ctrlB, (ManualBlockShortcutMessage { Qt::Key_B, Qt::ControlModifier }));
    EXPECT_NE(ctrlB, (ManualBlockShortcutMessage { Qt::Key_B, Qt::ControlModifier | Qt::AltModifier }));
    EXPECT_NE(ctrlB, (ManualBlockShortcutMessage { Qt::Key_N, Qt::ControlModifier }));
}

class MessengerFixture : public ::testing::Test {
protected:
    Messenger messenger;
    std::vector<std::string> log;
    const NavigateMessage home { QStringLiteral("home") };
};

TEST_F(MessengerFixture, ARecipientDestroyedBeforeASendIsNotCalled)
{
    auto gone = std::make_unique<Recipient>("gone", &log);
    Recipient stays("stays", &log);
    gone->listen<NavigateMessage>(messenger);
    stays.listen<NavigateMessage>(messenger);
    gone.reset();

    messenger.Send(home);

    EXPECT_EQ(log, (std::vector<std::string> { "stays: NavigateMessage { Page = home }" }));
}

TEST_F(MessengerFixture, ARecipientDestroyedByAnEarlierHandlerOfTheSameSendIsNotCalled)
{
    QObject destroyer;
    auto victim = std::make_unique<Recipient>("victim", &log);
    messenger.Register<NavigateMessage>(&destroyer, [&](QObject*, const NavigateMessage&) { victim.reset(); });
    victim->listen<NavigateMessage>(messenger);

    messenger.Send(home);

    EXPECT_EQ(victim, nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(MessengerFixture, UnregisterEndsEveryRegistrationOfThatRecipientOnly)
{
    Recipient leaving("leaving", &log);
    Recipient staying("staying", &log);
    leaving.listen<NavigateMessage>(messenger);
    leaving.listen<StatsChangedMessage>(messenger);
    staying.listen<StatsChangedMessage>(messenger);

    messenger.Unregister(&leaving);
    messenger.Send(home);
    messenger.Send(StatsChangedMessage {});

    EXPECT_EQ(log, (std::vector<std::string> { "staying: StatsChangedMessage { }" }));
}

TEST_F(MessengerFixture, AMemberFunctionOfTheRecipientCanBeTheHandler)
{
    struct Page : QObject {
        std::vector<QString> pages;
        void onNavigate(const NavigateMessage& message) { pages.push_back(message.Page); }
    } page;
    messenger.Register<NavigateMessage>(&page, &Page::onNavigate);

    messenger.Send(home);

    EXPECT_EQ(page.pages, std::vector<QString> { QStringLiteral("home") });
}

TEST_F(MessengerFixture, HandlersRunBeforeSendReturnsAndMayNestSends)
{
    QObject relay;
    Recipient stats("stats", &log);
    stats.listen<StatsChangedMessage>(messenger);
    messenger.Register<NavigateMessage>(&relay, [this](QObject*, const NavigateMessage&) {
        log.push_back("relay: before");
        messenger.Send(StatsChangedMessage {});
        log.push_back("relay: after");
    });

    messenger.Send(home);

    EXPECT_EQ(log, (std::vector<std::string> { "relay: before", "stats: StatsChangedMessage { }", "relay: after" }));
}

TEST_F(MessengerFixture, AFailingHandlerDoesNotStopTheOthersAndItsErrorReachesTheSender)
{
    QObject failing;
    Recipient after("after", &log);
    messenger.Register<NavigateMessage>(
        &failing, [](QObject*, const NavigateMessage&) { throw std::runtime_error("page missing"); });
    after.listen<NavigateMessage>(messenger);

    EXPECT_THROW(
        {
            try {
                messenger.Send(home);
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "page missing");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string> { "after: NavigateMessage { Page = home }" }));

    // The failure of one send does not leak into the next.
    log.clear();
    messenger.Unregister(&failing);
    EXPECT_NO_THROW(messenger.Send(home));
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(MessengerFixture, SeveralFailingHandlersAreReportedTogether)
{
    QObject a;
    QObject b;
    messenger.Register<SettingsChangedMessage>(
        &a, [](QObject*, const SettingsChangedMessage&) { throw std::runtime_error("first"); });
    messenger.Register<SettingsChangedMessage>(
        &b, [](QObject*, const SettingsChangedMessage&) { throw std::runtime_error("second"); });

    try {
        messenger.Send(SettingsChangedMessage {});
        FAIL() << "no error";
    } catch (const AggregateError& error) {
        ASSERT_EQ(error.Errors().size(), 2u);
        EXPECT_EQ(AggregateError::MessageOf(error.Errors()[0]), "first");
        EXPECT_EQ(AggregateError::MessageOf(error.Errors()[1]), "second");
    }
}

} // namespace
} // namespace qv

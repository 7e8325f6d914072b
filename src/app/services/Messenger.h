#pragma once

#include "services/ManualBlockShortcutMessage.h"
#include "services/NavigateMessage.h"
#include "services/OpenRuleMessage.h"
#include "services/RulesChangedMessage.h"
#include "services/SettingsChangedMessage.h"
#include "services/SettingsLockChangedMessage.h"
#include "services/SettingsReplacedMessage.h"
#include "services/StatsChangedMessage.h"

#include <QObject>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace qv {

// The process-wide messenger through which screens and services that hold no references to each
// other exchange the message records. One signal per message type; a recipient's registration is a
// direct connection with the recipient as its context, so a destroyed recipient simply stops
// receiving (the weak-reference behaviour) and nobody needs to unregister.
//
// Used on the UI thread only.
class Messenger : public QObject {
    Q_OBJECT

public:
    explicit Messenger(QObject* parent = nullptr);

    // Registers the recipient for one message type. The handler is called with the recipient and the
    // message, e.g. a lambda (Recipient*, const Message&) or a member function of the recipient
    // taking the message. Lasts until the recipient is destroyed or unregistered.
    template <typename Message, typename Recipient, typename Handler>
    void Register(Recipient* recipient, Handler handler)
    {
        static_assert(
            std::is_base_of_v<QObject, Recipient>, "a recipient is a QObject, whose lifetime ends its registrations");
        static_assert(std::is_invocable_v<Handler&, Recipient*, const Message&>,
            "the handler takes the recipient and the message");
        connect(
            this, signalFor<Message>(), recipient,
            [this, recipient, handler = std::move(handler)](
                const Message& message) mutable { runHandler([&] { std::invoke(handler, recipient, message); }); },
            Qt::DirectConnection);
    }

    // Runs, on this thread and before returning, the handler of every live recipient registered for
    // the message's type, in order of registration. Every handler runs even when an earlier one
    // throws; afterwards the error is rethrown (several as one AggregateError).
    template <typename Message> void Send(const Message& message)
    {
        SendScope scope(*this);
        Q_EMIT(this->*signalFor<Message>())(message);
        scope.finish();
    }

    // Ends every registration of the recipient.
    void Unregister(QObject* recipient);

Q_SIGNALS:
    // Emitted only through Send.
    void manualBlockShortcutMessage(const qv::ManualBlockShortcutMessage& message);
    void navigateMessage(const qv::NavigateMessage& message);
    void openRuleMessage(const qv::OpenRuleMessage& message);
    void rulesChangedMessage(const qv::RulesChangedMessage& message);
    void settingsChangedMessage(const qv::SettingsChangedMessage& message);
    void settingsLockChangedMessage(const qv::SettingsLockChangedMessage& message);
    void settingsReplacedMessage(const qv::SettingsReplacedMessage& message);
    void statsChangedMessage(const qv::StatsChangedMessage& message);

private:
    // Collects the errors of one Send (sends may nest) and rethrows them when it finishes.
    class SendScope {
    public:
        explicit SendScope(Messenger& messenger);
        ~SendScope();
        SendScope(const SendScope&) = delete;
        SendScope& operator=(const SendScope&) = delete;
        void finish();

    private:
        Messenger& m_messenger;
        std::vector<std::exception_ptr> m_errors;
        std::vector<std::exception_ptr>* m_outer;
    };

    template <typename Message> static constexpr auto signalFor()
    {
        if constexpr (std::is_same_v<Message, ManualBlockShortcutMessage>) {
            return &Messenger::manualBlockShortcutMessage;
        } else if constexpr (std::is_same_v<Message, NavigateMessage>) {
            return &Messenger::navigateMessage;
        } else if constexpr (std::is_same_v<Message, OpenRuleMessage>) {
            return &Messenger::openRuleMessage;
        } else if constexpr (std::is_same_v<Message, RulesChangedMessage>) {
            return &Messenger::rulesChangedMessage;
        } else if constexpr (std::is_same_v<Message, SettingsChangedMessage>) {
            return &Messenger::settingsChangedMessage;
        } else if constexpr (std::is_same_v<Message, SettingsLockChangedMessage>) {
            return &Messenger::settingsLockChangedMessage;
        } else if constexpr (std::is_same_v<Message, SettingsReplacedMessage>) {
            return &Messenger::settingsReplacedMessage;
        } else if constexpr (std::is_same_v<Message, StatsChangedMessage>) {
            return &Messenger::statsChangedMessage;
        } else {
            static_assert(!sizeof(Message), "not a message type of the messenger");
        }
    }

    // Runs one handler; an error is kept for the running Send, so no exception crosses Qt's signal
    // emission.
    void runHandler(const std::function<void()>& call);

    std::vector<std::exception_ptr>* m_sendErrors = nullptr; // errors of the innermost running Send
};

} // namespace qv

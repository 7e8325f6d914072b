#include "services/Messenger.h"

#include "common/AggregateError.h"

#include <QtGlobal>

namespace qv {

Messenger::Messenger(QObject* parent)
    : QObject(parent)
{
}

void Messenger::Unregister(QObject* recipient)
{
    if (recipient) {
        disconnect(this, nullptr, recipient, nullptr);
    }
}

void Messenger::runHandler(const std::function<void()>& call)
{
    try {
        call();
    } catch (...) {
        if (m_sendErrors) {
            m_sendErrors->push_back(std::current_exception());
        } else {
            // Only Send emits the signals; should anyone else, the error still must not enter Qt.
            qWarning(
                "Messenger: a message handler failed: %s", AggregateError::MessageOf(std::current_exception()).c_str());
        }
    }
}

Messenger::SendScope::SendScope(Messenger& messenger)
    : m_messenger(messenger)
    , m_outer(std::exchange(messenger.m_sendErrors, &m_errors))
{
}

Messenger::SendScope::~SendScope()
{
    m_messenger.m_sendErrors = m_outer;
}

void Messenger::SendScope::finish()
{
    m_messenger.m_sendErrors = m_outer;
    if (m_errors.size() == 1) {
        std::rethrow_exception(m_errors.front());
    }
    if (!m_errors.empty()) {
        throw AggregateError(std::move(m_errors));
    }
}

} // namespace qv

#include "SpinCommandAttached.h"

#include <QMetaMethod>

namespace qv {

SpinCommandAttached::SpinCommandAttached(QObject* spinner)
    : QObject(spinner)
{
}

void SpinCommandAttached::setCommand(ICommand* command)
{
    if (m_command == command) {
        return;
    }
    // The handler is taken off the spinner and put back only for a command.
    for (const QMetaObject::Connection& connection : m_connections) {
        disconnect(connection);
    }
    m_connections.clear();
    m_command = command;
    QObject* spinner = parent();
    if (command != nullptr && spinner != nullptr) {
        const QMetaObject* meta = spinner->metaObject();
        const int increase = meta->indexOfSignal("increaseRequested()");
        const int decrease = meta->indexOfSignal("decreaseRequested()");
        if (increase >= 0) {
            m_connections << connect(
                spinner, meta->method(increase), this, metaObject()->method(metaObject()->indexOfSlot("increase()")));
        }
        if (decrease >= 0) {
            m_connections << connect(
                spinner, meta->method(decrease), this, metaObject()->method(metaObject()->indexOfSlot("decrease()")));
        }
    }
    emit commandChanged();
}

void SpinCommandAttached::increase()
{
    spin(true);
}

void SpinCommandAttached::decrease()
{
    spin(false);
}

void SpinCommandAttached::spin(bool increase)
{
    if (m_command == nullptr) {
        return;
    }
    const QVariant parameter(increase ? 1 : -1);
    if (m_command->canExecute(parameter)) {
        m_command->execute(parameter);
    }
}

} // namespace qv

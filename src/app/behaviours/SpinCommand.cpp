#include "SpinCommand.h"

#include "SpinCommandAttached.h"

#include <QtQml/qqml.h>

namespace qv {

SpinCommandAttached* SpinCommand::qmlAttachedProperties(QObject* object)
{
    return new SpinCommandAttached(object);
}

ICommand* SpinCommand::Command(QObject* spinner)
{
    auto* attached = qobject_cast<SpinCommandAttached*>(qmlAttachedPropertiesObject<SpinCommand>(spinner, false));
    return attached != nullptr ? attached->command() : nullptr;
}

void SpinCommand::SetCommand(QObject* spinner, ICommand* command)
{
    if (auto* attached = qobject_cast<SpinCommandAttached*>(qmlAttachedPropertiesObject<SpinCommand>(spinner, true))) {
        attached->setCommand(command);
    }
}

} // namespace qv

#include "SubmitOnEnter.h"

#include "SubmitOnEnterAttached.h"

#include <QtQml/qqml.h>

namespace qv {

SubmitOnEnterAttached* SubmitOnEnter::qmlAttachedProperties(QObject* object)
{
    return new SubmitOnEnterAttached(object);
}

ICommand* SubmitOnEnter::Command(QObject* textBox)
{
    auto* attached = qobject_cast<SubmitOnEnterAttached*>(qmlAttachedPropertiesObject<SubmitOnEnter>(textBox, false));
    return attached != nullptr ? attached->command() : nullptr;
}

void SubmitOnEnter::SetCommand(QObject* textBox, ICommand* command)
{
    if (auto* attached
        = qobject_cast<SubmitOnEnterAttached*>(qmlAttachedPropertiesObject<SubmitOnEnter>(textBox, true))) {
        attached->setCommand(command);
    }
}

} // namespace qv

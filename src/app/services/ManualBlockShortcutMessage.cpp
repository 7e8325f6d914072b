#include "services/ManualBlockShortcutMessage.h"

#include <QMetaEnum>

namespace qv {

QString ManualBlockShortcutMessage::toString() const
{
    // A key code the toolkit has no name for (a plain character beyond the named keys) prints as its number.
    const char* keyName = QMetaEnum::fromType<Qt::Key>().valueToKey(static_cast<int>(Key));
    const QString keyText = keyName ? QString::fromLatin1(keyName) : QString::number(static_cast<int>(Key));
    const QByteArray modifierNames = QMetaEnum::fromType<Qt::KeyboardModifiers>().valueToKeys(Modifiers.toInt());
    return QStringLiteral("ManualBlockShortcutMessage { Key = ") + keyText + QStringLiteral(", Modifiers = ")
        + QString::fromLatin1(modifierNames) + QStringLiteral(" }");
}

} // namespace qv

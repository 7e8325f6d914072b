#include "services/SettingsLockScopes.h"

namespace qv {

QString SettingsLockScopes::Rule(qint64 groupId)
{
    return QStringLiteral("rule:") + QString::number(groupId);
}

QString SettingsLockScopes::Alarm(const QString& alarmId)
{
    return QStringLiteral("alarm:") + alarmId;
}

} // namespace qv

#pragma once

#include <QString>
#include <QtGlobal>

namespace qv {

// The names under which the settings lock keeps its baselines.
class SettingsLockScopes {
public:
    SettingsLockScopes() = delete;

    // "rule:" and the group id in decimal; keeps the rule group.
    static QString Rule(qint64 groupId);
    // "alarm:" and the alarm's id; keeps the AlarmConfig.
    static QString Alarm(const QString& alarmId);
    // Keeps the ContinuousUseConfig.
    static QString ContinuousUse() { return QStringLiteral("continuous-use"); }
    // Keeps the DailyUsageTargetConfig.
    static QString DailyTarget() { return QStringLiteral("daily-target"); }
    // Keeps the ExclusionList.
    static QString Exclusions() { return QStringLiteral("exclusions"); }
    // Keeps the AppSettingsSnapshot of the general settings.
    static QString Settings() { return QStringLiteral("settings"); }
};

} // namespace qv

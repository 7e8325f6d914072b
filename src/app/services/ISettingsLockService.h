#pragma once

#include "alarms/AlarmConfig.h"
#include "continuity/ContinuousUseConfig.h"
#include "exclusions/ExclusionList.h"
#include "guard/DailyUsageTargetConfig.h"
#include "guard/GuardGroup.h"
#include "locking/AppSettingsSnapshot.h"

#include <QFuture>
#include <QString>
#include <optional>

namespace qv {

// While the settings are locked, every lockable part of the setup may only get stricter than its
// baseline. Scopes are named by SettingsLockScopes, each keeping one record type. UI thread only.
class ISettingsLockService {
public:
    virtual ~ISettingsLockService() = default;

    // None while the settings are unlocked. While locked: the scope's baseline as of now, made from
    // `current` when the scope has no baseline of this record type yet. The caller turns it into a
    // limit record (RuleLimit::From and the like).
    virtual std::optional<GuardGroup> LimitFor(const QString& scope, const GuardGroup& current) = 0;
    virtual std::optional<AlarmConfig> LimitFor(const QString& scope, const AlarmConfig& current) = 0;
    virtual std::optional<ContinuousUseConfig> LimitFor(const QString& scope, const ContinuousUseConfig& current) = 0;
    virtual std::optional<DailyUsageTargetConfig> LimitFor(const QString& scope, const DailyUsageTargetConfig& current)
        = 0;
    virtual std::optional<ExclusionList> LimitFor(const QString& scope, const ExclusionList& current) = 0;
    virtual std::optional<AppSettingsSnapshot> LimitFor(const QString& scope, const AppSettingsSnapshot& current) = 0;

    // After a save: nothing while unlocked. While locked, `after` binds 120 s from now (the baseline
    // made from `before` when the scope has none), and the pages are told when it binds.
    virtual void Record(const QString& scope, const GuardGroup& before, const GuardGroup& after) = 0;
    virtual void Record(const QString& scope, const AlarmConfig& before, const AlarmConfig& after) = 0;
    virtual void Record(const QString& scope, const ContinuousUseConfig& before, const ContinuousUseConfig& after) = 0;
    virtual void Record(const QString& scope, const DailyUsageTargetConfig& before, const DailyUsageTargetConfig& after)
        = 0;
    virtual void Record(const QString& scope, const ExclusionList& before, const ExclusionList& after) = 0;
    virtual void Record(const QString& scope, const AppSettingsSnapshot& before, const AppSettingsSnapshot& after) = 0;

    // Drops the scope's baseline and its pending commit (a deleted rule or alarm).
    virtual void Forget(const QString& scope) = 0;

    // The confession dialog; completes with true when the user unlocked the settings.
    virtual QFuture<bool> UnlockAsync() = 0;

    // Drops every baseline and pending commit and sends one SettingsLockChangedMessage.
    virtual void Reset() = 0;

protected:
    ISettingsLockService() = default;
    ISettingsLockService(const ISettingsLockService&) = default;
    ISettingsLockService& operator=(const ISettingsLockService&) = default;
};

} // namespace qv

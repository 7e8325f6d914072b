#include "services/RecipeService.h"

#include "common/PlatformNames.h"
#include "guard/RuleColors.h"
#include "services/AlarmLock.h"
#include "services/IAppSettingsService.h"
#include "services/IGuardGroupService.h"
#include "services/ISettingsLockService.h"
#include "services/Messenger.h"
#include "services/SettingsLockScopes.h"
#include "services/SettingsReplacedMessage.h"

#include <algorithm>

namespace qv {

namespace {

bool SameName(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace

RecipeService::RecipeService(IAppSettingsService& settings, IGuardGroupService& groups, ISettingsLockService& lock,
    ActivateManualBlock activateManualBlock, ManualBlockShowing manualBlockShowing, ConfirmBlock confirmBlock,
    Messenger& messenger, QObject* context)
    : m_settings(settings)
    , m_groups(groups)
    , m_lock(lock)
    , m_activateManualBlock(std::move(activateManualBlock))
    , m_manualBlockShowing(std::move(manualBlockShowing))
    , m_confirmBlock(std::move(confirmBlock))
    , m_messenger(messenger)
    , m_context(context)
{
}

bool RecipeService::SetBlockRule(const QString& name, const QStringList& entries, int minutes)
{
    GroupConfig config;
    config.RestrictEnabled = true;
    config.RestrictAfterMinutes = std::max(1, minutes);
    config.RestrictSnooze = SnoozeConfig(true, 5, 1);

    const QList<GuardGroup> groups = m_groups.GetAll();
    const auto named = std::find_if(
        groups.cbegin(), groups.cend(), [&](const GuardGroup& group) { return SameName(group.Name, name); });
    if (named != groups.cend() && m_settings.SettingsLocked()) {
        return false;
    }

    GuardGroup rule;
    if (named != groups.cend()) {
        rule = named->Clone();
    } else {
        rule.Name = name;
        rule.Color = RuleColors::ForNewRule(groups.size());
        int sortOrder = 0;
        for (const GuardGroup& group : groups) {
            sortOrder = std::max(sortOrder, group.SortOrder + 1);
        }
        rule.SortOrder = sortOrder;
    }
    // Applying the recipe is the user asking to block: a rule that was switched off is switched on.
    rule.Enabled = true;
    rule.Config = config;
    rule.Members.clear();
    for (const QString& entry : entries) {
        const QString pattern = entry.trimmed();
        if (pattern.isEmpty()) {
            continue;
        }
        rule.Members.append(GuardMember { .GroupId = rule.Id,
            .MatchType = PlatformNames::IsAppEntry(pattern) ? MatchType::AppExact : MatchType::Website,
            .Pattern = pattern });
    }
    m_groups.Save(rule);
    return true;
}

std::optional<qint64> RecipeService::RuleId(const QString& name)
{
    for (const GuardGroup& group : m_groups.GetAll()) {
        if (SameName(group.Name, name)) {
            return group.Id;
        }
    }
    return std::nullopt;
}

bool RecipeService::HasEnabledRule(const QString& name)
{
    const QList<GuardGroup> groups = m_groups.GetAll();
    return std::any_of(groups.cbegin(), groups.cend(),
        [&](const GuardGroup& group) { return group.Enabled && SameName(group.Name, name); });
}

std::optional<int> RecipeService::SessionNudgeMinutes()
{
    const ContinuousUseConfig config = m_settings.ContinuousUse();
    return config.Nudge.Enabled ? std::optional<int>(config.Nudge.ThresholdMin) : std::nullopt;
}

bool RecipeService::IsSessionNudgeSet(int minutes)
{
    return SessionNudgeMinutes() == minutes;
}

bool RecipeService::SetSessionNudge(int minutes)
{
    ContinuousUseConfig config = m_settings.ContinuousUse();
    if (m_settings.SettingsLocked() && config.Nudge.Enabled) {
        return false;
    }
    const ContinuousUseConfig before = config;
    config.Nudge.Enabled = true;
    config.Nudge.ThresholdMin = minutes;
    config.Fit(m_settings.IdleThresholdSec());
    m_settings.SetContinuousUse(config);
    m_settings.ApplyRuntime();
    m_lock.Record(SettingsLockScopes::ContinuousUse(), before, config);
    Replaced();
    return true;
}

std::optional<int> RecipeService::DailyLimitMinutes()
{
    const DailyUsageTargetConfig target = m_settings.DailyUsageTarget();
    return target.Enabled ? target.WarnRestrict.TargetMinutes() : std::nullopt;
}

void RecipeService::AimDailyTarget(GroupConfig& config, int limit, int warnBefore)
{
    config.WarnEnabled = true;
    config.WarnStyle = WarnStyle::Toast;
    config.SetWarnAfterMin(std::max(1, limit - warnBefore));
    config.RestrictEnabled = true;
    config.RestrictAfterMinutes = limit;
    config.RestrictSnooze.Enabled = true;
}

bool RecipeService::IsDailyLimitSet(int limit, int warnBefore)
{
    const DailyUsageTargetConfig target = m_settings.DailyUsageTarget();
    const GroupConfig& config = target.WarnRestrict;
    if (!target.Enabled || !config.WarnEnabled) {
        return false;
    }
    return config.WarnAfterMin() == std::max(1, limit - warnBefore) && config.RestrictEnabled
        && config.RestrictAfterMinutes == limit && config.RestrictSnooze.Enabled;
}

bool RecipeService::SetDailyLimit(int limit, int warnBefore)
{
    DailyUsageTargetConfig target = m_settings.DailyUsageTarget();
    if (m_settings.SettingsLocked() && target.Enabled) {
        return false;
    }
    const DailyUsageTargetConfig before = target;
    target.Enabled = true;
    AimDailyTarget(target.WarnRestrict, limit, warnBefore);
    m_settings.SetDailyUsageTarget(target);
    m_settings.ApplyRuntime();
    m_lock.Record(SettingsLockScopes::DailyTarget(), before, target);
    Replaced();
    return true;
}

bool RecipeService::IsBedtimeSet(QTime warnTime, QTime blockTime)
{
    const AlarmList list = m_settings.Alarms();
    const auto has = [&](QTime time, bool blocks) {
        return std::any_of(list.Alarms.cbegin(), list.Alarms.cend(), [&](const AlarmConfig& alarm) {
            return alarm.Enabled && alarm.Message == QLatin1String(kBedtimeMessage) && alarm.Time == time
                && alarm.IsRestrict() == blocks;
        });
    };
    return has(warnTime, false) && has(blockTime, true);
}

void RecipeService::AddBedtime(QTime warnTime, QTime blockTime)
{
    AlarmConfig warn;
    warn.Message = QLatin1String(kBedtimeMessage);
    warn.Repeat = true;
    warn.Time = warnTime;

    AlarmConfig block;
    block.Message = QLatin1String(kBedtimeMessage);
    block.Repeat = true;
    block.Time = blockTime;
    block.EndTime = QTime(5, 0);
    block.WarnRestrict.RestrictEnabled = true;
    block.WarnRestrict.WarnEnabled = false;
    block.WarnRestrict.RestrictSnooze = SnoozeConfig(true, 5, 1);

    const AlarmList before = m_settings.Alarms();
    AlarmList after = before;
    after.Alarms.append(warn);
    after.Alarms.append(block);
    m_settings.SetAlarms(after);
    m_settings.ApplyRuntime();
    AlarmLock::RecordAlarms(m_lock, before, after);
    Replaced();
}

bool RecipeService::IsManualBlockShowing()
{
    return m_manualBlockShowing && m_manualBlockShowing();
}

QFuture<bool> RecipeService::StartFocus(int minutes)
{
    ManualBlockConfig config = m_settings.ManualBlock();
    config.BlockMinutes = minutes;
    config.SentenceEnabled = true;
    m_settings.SetManualBlock(config);
    Replaced();
    return m_confirmBlock(minutes).then(m_context, [this](bool confirmed) {
        if (confirmed) {
            m_activateManualBlock();
        }
        return confirmed;
    });
}

void RecipeService::Replaced()
{
    m_messenger.Send(SettingsReplacedMessage {});
}

} // namespace qv

#include "services/SettingsLockService.h"

#include "common/IClock.h"
#include "services/IAppSettingsService.h"
#include "services/IOneShotTimer.h"
#include "services/Messenger.h"
#include "services/SettingsLockChangedMessage.h"

namespace qv {

SettingsLockService::SettingsLockService(IAppSettingsService& settings, ConfirmLoosen confirmLoosen,
    Messenger& messenger, const IClock& clock, IOneShotTimer& timer, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_confirmLoosen(std::move(confirmLoosen))
    , m_messenger(messenger)
    , m_clock(clock)
    , m_timer(timer)
{
}

template <class T> LockBaseline<T>& SettingsLockService::BaselineOf(const QString& scope, const T& initial)
{
    auto found = m_baselines.find(scope);
    if (found != m_baselines.end()) {
        if (auto* same = std::get_if<LockBaseline<T>>(&found->second)) {
            return *same;
        }
    }
    Baseline& stored
        = m_baselines.insert_or_assign(scope, Baseline(LockBaseline<T> { .Committed = initial })).first->second;
    return std::get<LockBaseline<T>>(stored);
}

template <class T> std::optional<T> SettingsLockService::LimitForScope(const QString& scope, const T& current)
{
    if (!m_settings.SettingsLocked()) {
        return std::nullopt;
    }
    return BaselineOf(scope, current).LimitAt(m_clock.GetUtcNow());
}

template <class T> void SettingsLockService::RecordScope(const QString& scope, const T& before, const T& after)
{
    if (!m_settings.SettingsLocked()) {
        return;
    }
    BaselineOf(scope, before).Saved(after, m_clock.GetUtcNow());
    ArmCommitTimer(scope);
}

void SettingsLockService::ArmCommitTimer(const QString& scope)
{
    const quint64 generation = m_nextGeneration++;
    m_commitTimers.insert_or_assign(scope, generation);
    m_timer.Start(kCommitTimerDelay, this, [this, scope, generation] { OnCommitDue(scope, generation); });
}

void SettingsLockService::OnCommitDue(const QString& scope, quint64 generation)
{
    const auto live = m_commitTimers.find(scope);
    if (live == m_commitTimers.end() || live->second != generation) {
        return; // re-armed, forgotten or reset since: the newer state speaks for itself
    }
    m_commitTimers.erase(live);
    m_messenger.Send(SettingsLockChangedMessage {});
}

std::optional<GuardGroup> SettingsLockService::LimitFor(const QString& scope, const GuardGroup& current)
{
    return LimitForScope(scope, current);
}

std::optional<AlarmConfig> SettingsLockService::LimitFor(const QString& scope, const AlarmConfig& current)
{
    return LimitForScope(scope, current);
}

std::optional<ContinuousUseConfig> SettingsLockService::LimitFor(
    const QString& scope, const ContinuousUseConfig& current)
{
    return LimitForScope(scope, current);
}

std::optional<DailyUsageTargetConfig> SettingsLockService::LimitFor(
    const QString& scope, const DailyUsageTargetConfig& current)
{
    return LimitForScope(scope, current);
}

std::optional<ExclusionList> SettingsLockService::LimitFor(const QString& scope, const ExclusionList& current)
{
    return LimitForScope(scope, current);
}

std::optional<AppSettingsSnapshot> SettingsLockService::LimitFor(
    const QString& scope, const AppSettingsSnapshot& current)
{
    return LimitForScope(scope, current);
}

void SettingsLockService::Record(const QString& scope, const GuardGroup& before, const GuardGroup& after)
{
    RecordScope(scope, before, after);
}

void SettingsLockService::Record(const QString& scope, const AlarmConfig& before, const AlarmConfig& after)
{
    RecordScope(scope, before, after);
}

void SettingsLockService::Record(
    const QString& scope, const ContinuousUseConfig& before, const ContinuousUseConfig& after)
{
    RecordScope(scope, before, after);
}

void SettingsLockService::Record(
    const QString& scope, const DailyUsageTargetConfig& before, const DailyUsageTargetConfig& after)
{
    RecordScope(scope, before, after);
}

void SettingsLockService::Record(const QString& scope, const ExclusionList& before, const ExclusionList& after)
{
    RecordScope(scope, before, after);
}

void SettingsLockService::Record(
    const QString& scope, const AppSettingsSnapshot& before, const AppSettingsSnapshot& after)
{
    RecordScope(scope, before, after);
}

void SettingsLockService::Forget(const QString& scope)
{
    m_baselines.erase(scope);
    m_commitTimers.erase(scope);
}

QFuture<bool> SettingsLockService::UnlockAsync()
{
    return m_confirmLoosen(QStringLiteral("Unlock settings?"),
        QStringLiteral("Type the sentence shown to make changes. Settings stay unlocked until you lock them again."))
        .then(this, [this](bool confirmed) {
            if (confirmed) {
                m_settings.SetSettingsLocked(false);
                Reset();
            }
            return confirmed;
        });
}

void SettingsLockService::Reset()
{
    m_baselines.clear();
    m_commitTimers.clear();
    m_messenger.Send(SettingsLockChangedMessage {});
}

} // namespace qv

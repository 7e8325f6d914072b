#pragma once

#include "services/ISettingsLockService.h"
#include "services/LockBaseline.h"

#include <QObject>
#include <functional>
#include <map>
#include <variant>

namespace qv {

class IAppSettingsService;
class IClock;
class IOneShotTimer;
class Messenger;

// The settings lock: one baseline per scope, kept in memory only (after a restart the baselines are
// rebuilt from the stored values). A saved change binds 120 s after the save; a one-shot timer of
// 120.25 s then tells the pages (SettingsLockChangedMessage), so that they read the new baseline
// already due. The lock always runs on the system clock.
//
// UI thread only: the commit timers run their action on the UI thread, and each arming of a scope
// gets a new generation number, so a timer that fires after its scope was re-armed, forgotten or reset
// does nothing (it can neither drop the newer timer nor speak for it). Destroying the service drops
// the timers that have not fired.
class SettingsLockService final : public QObject, public ISettingsLockService {
public:
    // Shows the confession dialog (title, body) and completes with true when the user confirmed.
    using ConfirmLoosen = std::function<QFuture<bool>(const QString& title, const QString& body)>;

    static constexpr std::chrono::milliseconds kCommitTimerDelay { 120250 };

    // Everything given must outlive the service.
    SettingsLockService(IAppSettingsService& settings, ConfirmLoosen confirmLoosen, Messenger& messenger,
        const IClock& clock, IOneShotTimer& timer, QObject* parent = nullptr);

    std::optional<GuardGroup> LimitFor(const QString& scope, const GuardGroup& current) override;
    std::optional<AlarmConfig> LimitFor(const QString& scope, const AlarmConfig& current) override;
    std::optional<ContinuousUseConfig> LimitFor(const QString& scope, const ContinuousUseConfig& current) override;
    std::optional<DailyUsageTargetConfig> LimitFor(
        const QString& scope, const DailyUsageTargetConfig& current) override;
    std::optional<ExclusionList> LimitFor(const QString& scope, const ExclusionList& current) override;
    std::optional<AppSettingsSnapshot> LimitFor(const QString& scope, const AppSettingsSnapshot& current) override;

    void Record(const QString& scope, const GuardGroup& before, const GuardGroup& after) override;
    void Record(const QString& scope, const AlarmConfig& before, const AlarmConfig& after) override;
    void Record(const QString& scope, const ContinuousUseConfig& before, const ContinuousUseConfig& after) override;
    void Record(
        const QString& scope, const DailyUsageTargetConfig& before, const DailyUsageTargetConfig& after) override;
    void Record(const QString& scope, const ExclusionList& before, const ExclusionList& after) override;
    void Record(const QString& scope, const AppSettingsSnapshot& before, const AppSettingsSnapshot& after) override;

    void Forget(const QString& scope) override;
    // Asks "Unlock settings?"; when confirmed stores the settings as unlocked (which announces itself)
    // and resets the lock. Cancelling changes nothing.
    QFuture<bool> UnlockAsync() override;
    void Reset() override;

private:
    using Baseline
        = std::variant<LockBaseline<GuardGroup>, LockBaseline<AlarmConfig>, LockBaseline<ContinuousUseConfig>,
            LockBaseline<DailyUsageTargetConfig>, LockBaseline<ExclusionList>, LockBaseline<AppSettingsSnapshot>>;

    template <class T> std::optional<T> LimitForScope(const QString& scope, const T& current);
    template <class T> void RecordScope(const QString& scope, const T& before, const T& after);
    // The scope's baseline of type T, made from `initial` (replacing any of another type) when missing.
    template <class T> LockBaseline<T>& BaselineOf(const QString& scope, const T& initial);
    void ArmCommitTimer(const QString& scope);
    void OnCommitDue(const QString& scope, quint64 generation);

    IAppSettingsService& m_settings;
    ConfirmLoosen m_confirmLoosen;
    Messenger& m_messenger;
    const IClock& m_clock;
    IOneShotTimer& m_timer;
    std::map<QString, Baseline> m_baselines;
    // The live commit timer of each scope, by the generation it was armed with.
    std::map<QString, quint64> m_commitTimers;
    quint64 m_nextGeneration = 1;
};

} // namespace qv

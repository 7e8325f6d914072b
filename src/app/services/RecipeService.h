#pragma once

#include "services/IRecipeService.h"

#include <functional>

class QObject;

namespace qv {

class GroupConfig;
class IAppSettingsService;
class IGuardGroupService;
class ISettingsLockService;
class Messenger;

// The recipes. Every change but the rule recipe ends with one SettingsReplacedMessage (the rule's
// save announces itself through the group service), so that pages holding a copy reload it.
class RecipeService final : public IRecipeService {
public:
    // Asks to confirm a manual block of that many minutes; completes with true when confirmed.
    using ConfirmBlock = std::function<QFuture<bool>(int minutes)>;
    // Starts the manual block now.
    using ActivateManualBlock = std::function<void()>;
    // Whether a manual block is on screen now.
    using ManualBlockShowing = std::function<bool()>;

    static constexpr const char* kBedtimeMessage = "Time for bed";

    // Everything given must outlive the service; `context` (the UI thread's) runs the continuation of
    // StartFocus.
    RecipeService(IAppSettingsService& settings, IGuardGroupService& groups, ISettingsLockService& lock,
        ActivateManualBlock activateManualBlock, ManualBlockShowing manualBlockShowing, ConfirmBlock confirmBlock,
        Messenger& messenger, QObject* context);

    bool SetBlockRule(const QString& name, const QStringList& entries, int minutes) override;
    std::optional<qint64> RuleId(const QString& name) override;
    bool HasEnabledRule(const QString& name) override;
    std::optional<int> SessionNudgeMinutes() override;
    bool IsSessionNudgeSet(int minutes) override;
    bool SetSessionNudge(int minutes) override;
    std::optional<int> DailyLimitMinutes() override;
    bool IsDailyLimitSet(int limit, int warnBefore) override;
    bool SetDailyLimit(int limit, int warnBefore) override;
    bool IsBedtimeSet(QTime warnTime, QTime blockTime) override;
    void AddBedtime(QTime warnTime, QTime blockTime) override;
    bool IsManualBlockShowing() override;
    QFuture<bool> StartFocus(int minutes) override;

    // How the daily-limit recipe sets the target's warning and block.
    static void AimDailyTarget(GroupConfig& config, int limit, int warnBefore);

private:
    void Replaced();

    IAppSettingsService& m_settings;
    IGuardGroupService& m_groups;
    ISettingsLockService& m_lock;
    ActivateManualBlock m_activateManualBlock;
    ManualBlockShowing m_manualBlockShowing;
    ConfirmBlock m_confirmBlock;
    Messenger& m_messenger;
    QObject* m_context;
};

} // namespace qv

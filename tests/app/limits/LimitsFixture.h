#pragma once

#include "app/services/ServicesFixture.h"
#include "services/IAppSettingsService.h"
#include "services/SettingsLockService.h"

#include <QFuture>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace qv::testing {

// The real settings service, whose push into the running engines, and whose store of the manual-block
// settings, can be made to fail.
class FlakySettings final : public IAppSettingsService {
public:
    explicit FlakySettings(IAppSettingsService& inner)
        : m_inner(inner)
    {
    }

    int IdleThresholdSec() override { return m_inner.IdleThresholdSec(); }
    void SetIdleThresholdSec(int seconds) override { m_inner.SetIdleThresholdSec(seconds); }
    bool EmergencyBypassEnabled() override { return m_inner.EmergencyBypassEnabled(); }
    void SetEmergencyBypassEnabled(bool enabled) override { m_inner.SetEmergencyBypassEnabled(enabled); }
    int EmergencyBypassMax() override { return m_inner.EmergencyBypassMax(); }
    void SetEmergencyBypassMax(int count) override { m_inner.SetEmergencyBypassMax(count); }
    int PauseLengthMinutes() override { return m_inner.PauseLengthMinutes(); }
    void SetPauseLengthMinutes(int minutes) override { m_inner.SetPauseLengthMinutes(minutes); }
    bool SettingsLocked() override { return m_inner.SettingsLocked(); }
    void SetSettingsLocked(bool locked) override { m_inner.SetSettingsLocked(locked); }
    ContinuousUseConfig ContinuousUse() override { return m_inner.ContinuousUse(); }
    void SetContinuousUse(const ContinuousUseConfig& config) override { m_inner.SetContinuousUse(config); }
    DailyUsageTargetConfig DailyUsageTarget() override { return m_inner.DailyUsageTarget(); }
    void SetDailyUsageTarget(const DailyUsageTargetConfig& config) override { m_inner.SetDailyUsageTarget(config); }
    AlarmList Alarms() override { return m_inner.Alarms(); }
    void SetAlarms(const AlarmList& alarms) override { m_inner.SetAlarms(alarms); }
    BlockScreenConfig BlockScreen() override { return m_inner.BlockScreen(); }
    void SetBlockScreen(const BlockScreenConfig& config) override { m_inner.SetBlockScreen(config); }
    qv::ManualBlockConfig ManualBlock() override { return m_inner.ManualBlock(); }
    void SetManualBlock(const qv::ManualBlockConfig& config) override
    {
        if (FailManualBlock) {
            throw std::runtime_error("database is read-only");
        }
        m_inner.SetManualBlock(config);
    }
    ExclusionList Exclusions() override { return m_inner.Exclusions(); }
    void SetExclusions(const ExclusionList& exclusions) override { m_inner.SetExclusions(exclusions); }
    void SetLastPage(const QString& page) override { m_inner.SetLastPage(page); }

    void ApplyRuntime() override
    {
        if (Fail) {
            throw std::runtime_error("engine reload refused");
        }
        ++Applied;
        m_inner.ApplyRuntime();
    }

    bool Fail = false;
    // Storing the manual-block settings throws.
    bool FailManualBlock = false;
    int Applied = 0;

private:
    IAppSettingsService& m_inner;
};

// The settings service (failing on demand), the settings lock (whose unlock dialog never opens) and
// the engines on the manual clock of ServicesFixture: Monday 11 March 2024, 10:00 in Berlin.
class LimitsFixture : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        m_flaky = std::make_unique<FlakySettings>(Settings());
        m_lock = std::make_unique<SettingsLockService>(
            Settings(), [](const QString&, const QString&) { return QtFuture::makeReadyFuture(false); }, Messages(),
            Clock(), Timer());
    }

    void TearDown() override
    {
        m_lock.reset();
        m_flaky.reset();
        ServicesFixture::TearDown();
    }

    FlakySettings& Flaky() { return *m_flaky; }
    SettingsLockService& Lock() { return *m_lock; }

    // Locks the settings and lets the pages take their baselines.
    void LockSettings()
    {
        SetLocked(true);
        Messages().Send(SettingsLockChangedMessage {});
    }

    // Lets the lock's pending changes bind: 120 s and a little more, then the due timers run.
    void CommitLock()
    {
        Clock().advance(std::chrono::seconds(121));
        Timer().RunDue();
    }

private:
    std::unique_ptr<FlakySettings> m_flaky;
    std::unique_ptr<SettingsLockService> m_lock;
};

} // namespace qv::testing

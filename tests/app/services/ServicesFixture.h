#pragma once

#include "alarms/AlarmMonitor.h"
#include "app/services/ManualOneShotTimer.h"
#include "app/viewmodels/GuiApp.h"
#include "common/IPlatformProbe.h"
#include "continuity/ContinuousUseMonitor.h"
#include "continuity/DailyUsageTargetMonitor.h"
#include "core/monitors/MonitorFixture.h"
#include "guard/GuardEngine.h"
#include "monitoring/ActivityTracker.h"
#include "services/AppSettingsService.h"
#include "services/Messenger.h"
#include "storage/AlertStore.h"
#include "storage/SettingKeys.h"
#include "storage/SummaryStore.h"

#include <QCoreApplication>
#include <QFuture>
#include <QObject>
#include <memory>

namespace qv::testing {

// A probe with nothing in front; the services' tests never tick the tracker.
class IdleProbe final : public IPlatformProbe {
public:
    std::optional<ForegroundInfo> GetForeground() override { return std::nullopt; }
    TimeSpan GetInputIdleTime() override { return TimeSpan::zero(); }
    bool IsSessionLocked() override { return false; }
};

// The running engines of the program over a fresh database on a manual clock (Monday 11 March 2024,
// 10:00 in Berlin), the messenger with a count of each message, and the settings service over them.
class ServicesFixture : public MonitorFixture {
protected:
    void SetUp() override
    {
        MonitorFixture::SetUp();
        m_alerts = std::make_unique<AlertStore>(Db());
        m_summaries = std::make_unique<SummaryStore>(Db(), Events());
        m_tracker = std::make_unique<ActivityTracker>(Db(), Events(), *m_summaries, Guards(), m_probe, &Clock());
        m_engine = std::make_unique<GuardEngine>(Db(), Guards(), *m_alerts, Events(), Snooze(), Quiet(), Clock(), 4242);
        m_engine->Load(false);
        m_continuousUse = std::make_unique<ContinuousUseMonitor>(Db(), Snooze(), Quiet(), Clock());
        m_dailyTarget = std::make_unique<DailyUsageTargetMonitor>(Db(), Snooze(), Quiet(), Clock(), Events(), Guards());
        m_alarms = std::make_unique<AlarmMonitor>(Db(), Snooze(), Quiet(), Clock(), Events(), Guards());
        m_messenger = std::make_unique<Messenger>();
        m_recipient = std::make_unique<QObject>();
        m_messenger->Register<SettingsChangedMessage>(
            m_recipient.get(), [this](QObject*, const SettingsChangedMessage&) { ++SettingsChanged; });
        m_messenger->Register<SettingsLockChangedMessage>(
            m_recipient.get(), [this](QObject*, const SettingsLockChangedMessage&) { ++LockChanged; });
        m_messenger->Register<SettingsReplacedMessage>(
            m_recipient.get(), [this](QObject*, const SettingsReplacedMessage&) { ++SettingsReplaced; });
        m_messenger->Register<RulesChangedMessage>(
            m_recipient.get(), [this](QObject*, const RulesChangedMessage&) { ++RulesChanged; });
        m_settings = std::make_unique<AppSettingsService>(
            Db(), *m_tracker, *m_engine, *m_continuousUse, *m_dailyTarget, *m_alarms, Quiet(), *m_messenger);
        m_timer = std::make_unique<ManualOneShotTimer>(Clock());
    }

    void TearDown() override
    {
        m_timer.reset();
        m_settings.reset();
        m_recipient.reset();
        m_messenger.reset();
        m_alarms.reset();
        m_dailyTarget.reset();
        m_continuousUse.reset();
        m_engine.reset();
        m_tracker.reset();
        m_summaries.reset();
        m_alerts.reset();
        MonitorFixture::TearDown();
    }

    // Lets the event loop run until the future is finished (continuations with a context are queued).
    template <class T> static T Await(QFuture<T> future)
    {
        for (int round = 0; round < 1000 && !future.isFinished(); ++round) {
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(future.isFinished());
        return future.result();
    }

    void SetLocked(bool locked) { Db().SetSetting(SettingKeys::SettingsLocked, locked ? "1" : "0"); }

    AppSettingsService& Settings() { return *m_settings; }
    ActivityTracker& Tracker() { return *m_tracker; }
    GuardEngine& Engine() { return *m_engine; }
    ContinuousUseMonitor& ContinuousUse() { return *m_continuousUse; }
    DailyUsageTargetMonitor& DailyTarget() { return *m_dailyTarget; }
    AlarmMonitor& Alarms() { return *m_alarms; }
    AlertStore& AlertsStore() { return *m_alerts; }
    Messenger& Messages() { return *m_messenger; }
    ManualOneShotTimer& Timer() { return *m_timer; }

    int SettingsChanged = 0;
    int LockChanged = 0;
    int SettingsReplaced = 0;
    int RulesChanged = 0;

private:
    IdleProbe m_probe;
    std::unique_ptr<AlertStore> m_alerts;
    std::unique_ptr<SummaryStore> m_summaries;
    std::unique_ptr<ActivityTracker> m_tracker;
    std::unique_ptr<GuardEngine> m_engine;
    std::unique_ptr<ContinuousUseMonitor> m_continuousUse;
    std::unique_ptr<DailyUsageTargetMonitor> m_dailyTarget;
    std::unique_ptr<AlarmMonitor> m_alarms;
    std::unique_ptr<Messenger> m_messenger;
    std::unique_ptr<QObject> m_recipient;
    std::unique_ptr<AppSettingsService> m_settings;
    std::unique_ptr<ManualOneShotTimer> m_timer;
};

} // namespace qv::testing

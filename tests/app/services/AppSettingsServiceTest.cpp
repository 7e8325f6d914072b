#include "app/services/ServicesFixture.h"
#include "core/common/QtPrinters.h"
#include "services/AlarmLock.h"
#include "services/ISettingsLockService.h"
#include "services/SettingsLockScopes.h"
#include "storage/JsonSetting.h"

#include <QLocale>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

using testing::ServicesFixture;

class AppSettingsServiceTest : public ServicesFixture {
protected:
    // The stored text of a key, "<none>" when absent.
    QString Stored(const QString& key) { return Db().GetSetting(key).isNull() ? "<none>" : Db().GetSetting(key); }

    // Whether quiet time holds with the app in front now.
    bool QuietFor(const QString& app)
    {
        return Quiet().Holds(ActivitySample { .At = Now(),
            .Foreground = ForegroundInfo { .WindowId = 5, .ProcessId = 5, .App = app, .Title = app },
            .State = ActivityState::Active });
    }
};

TEST_F(AppSettingsServiceTest, NumbersAndSwitchesReadWithTheirDefaultsAndClamps)
{
    const struct {
        QLatin1String key;
        const char* stored; // nullptr: missing
        std::function<int(AppSettingsService&)> read;
        int expected;
    } cases[] = {
        { SettingKeys::IdleThresholdSec, nullptr, &AppSettingsService::IdleThresholdSec, 120 },
        { SettingKeys::IdleThresholdSec, "5", &AppSettingsService::IdleThresholdSec, 5 },
        { SettingKeys::IdleThresholdSec, " +300 ", &AppSettingsService::IdleThresholdSec, 300 },
        { SettingKeys::IdleThresholdSec, "1,000", &AppSettingsService::IdleThresholdSec, 120 },
        { SettingKeys::IdleThresholdSec, "abc", &AppSettingsService::IdleThresholdSec, 120 },
        { SettingKeys::EmergencyBypassMax, nullptr, &AppSettingsService::EmergencyBypassMax, 1 },
        { SettingKeys::EmergencyBypassMax, "7", &AppSettingsService::EmergencyBypassMax, 3 },
        { SettingKeys::EmergencyBypassMax, "-2", &AppSettingsService::EmergencyBypassMax, 0 },
        { SettingKeys::EmergencyBypassMax, " 2\t", &AppSettingsService::EmergencyBypassMax, 2 },
        { SettingKeys::EmergencyBypassMax, "two", &AppSettingsService::EmergencyBypassMax, 1 },
        { SettingKeys::PauseLengthMin, nullptr, &AppSettingsService::PauseLengthMinutes, 15 },
        { SettingKeys::PauseLengthMin, "0", &AppSettingsService::PauseLengthMinutes, 1 },
        { SettingKeys::PauseLengthMin, "-5", &AppSettingsService::PauseLengthMinutes, 1 },
        { SettingKeys::PauseLengthMin, "45", &AppSettingsService::PauseLengthMinutes, 30 },
        { SettingKeys::PauseLengthMin, "20", &AppSettingsService::PauseLengthMinutes, 20 },
        { SettingKeys::PauseLengthMin, "ten", &AppSettingsService::PauseLengthMinutes, 15 },
        { SettingKeys::EmergencyBypass, nullptr, &AppSettingsService::EmergencyBypassEnabled, 0 },
        { SettingKeys::EmergencyBypass, "1", &AppSettingsService::EmergencyBypassEnabled, 1 },
        { SettingKeys::EmergencyBypass, " 1", &AppSettingsService::EmergencyBypassEnabled, 0 },
        { SettingKeys::SettingsLocked, nullptr, &AppSettingsService::SettingsLocked, 0 },
        { SettingKeys::SettingsLocked, "1", &AppSettingsService::SettingsLocked, 1 },
        { SettingKeys::SettingsLocked, "true", &AppSettingsService::SettingsLocked, 0 },
    };
    // Numbers are read the same whatever the user's language (no group separators, no local digits).
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const auto& c : cases) {
        if (c.stored != nullptr) {
            Db().SetSetting(c.key, QString::fromUtf8(c.stored));
        }
        EXPECT_EQ(c.read(Settings()), c.expected) << c.key.data() << " = " << (c.stored ? c.stored : "<none>");
    }
    QLocale::setDefault(previous);
}

TEST_F(AppSettingsServiceTest, SettersStoreTheClampedTextAndAnnounceThemselves)
{
    const struct {
        std::function<void(AppSettingsService&)> set;
        QLatin1String key;
        const char* stored;
    } cases[] = {
        { [](AppSettingsService& s) { s.SetIdleThresholdSec(5); }, SettingKeys::IdleThresholdSec, "5" },
        { [](AppSettingsService& s) { s.SetEmergencyBypassEnabled(true); }, SettingKeys::EmergencyBypass, "1" },
        { [](AppSettingsService& s) { s.SetEmergencyBypassEnabled(false); }, SettingKeys::EmergencyBypass, "0" },
        { [](AppSettingsService& s) { s.SetEmergencyBypassMax(9); }, SettingKeys::EmergencyBypassMax, "3" },
        { [](AppSettingsService& s) { s.SetEmergencyBypassMax(-1); }, SettingKeys::EmergencyBypassMax, "0" },
        { [](AppSettingsService& s) { s.SetPauseLengthMinutes(0); }, SettingKeys::PauseLengthMin, "1" },
        { [](AppSettingsService& s) { s.SetPauseLengthMinutes(99); }, SettingKeys::PauseLengthMin, "30" },
        { [](AppSettingsService& s) { s.SetSettingsLocked(true); }, SettingKeys::SettingsLocked, "1" },
        { [](AppSettingsService& s) { s.SetSettingsLocked(false); }, SettingKeys::SettingsLocked, "0" },
    };
    for (const auto& c : cases) {
        const int before = SettingsChanged;
        c.set(Settings());
        EXPECT_EQ(Stored(c.key), QString::fromLatin1(c.stored)) << c.key.data();
        EXPECT_EQ(SettingsChanged, before + 1) << c.key.data();
    }

    const int before = SettingsChanged;
    Settings().SetLastPage(QStringLiteral("alarms"));
    EXPECT_EQ(Stored(SettingKeys::LastPage), QStringLiteral("alarms"));
    Settings().SetLastPage(QString());
    EXPECT_EQ(Stored(SettingKeys::LastPage), QStringLiteral(""));
    EXPECT_EQ(SettingsChanged, before) << "the last page is written without a message";
}

TEST_F(AppSettingsServiceTest, RecordsReadTheirDefaultsWhenBlankAndRoundTripAsJson)
{
    for (const char* blank : { static_cast<const char*>(nullptr), "", "  " }) {
        for (const QLatin1String key :
            { SettingKeys::ContinuousUseConfig, SettingKeys::DailyUsageTarget, SettingKeys::Alarms,
                SettingKeys::BlockScreenConfig, SettingKeys::ManualBlockConfig, SettingKeys::Exclusions }) {
            if (blank != nullptr) {
                Db().SetSetting(key, QString::fromLatin1(blank));
            }
        }
        EXPECT_EQ(Settings().ContinuousUse(), ContinuousUseConfig {});
        EXPECT_EQ(Settings().DailyUsageTarget(), DailyUsageTargetConfig {});
        EXPECT_EQ(Settings().Alarms(), AlarmList {});
        EXPECT_EQ(Settings().BlockScreen(), BlockScreenConfig {});
        EXPECT_EQ(Settings().ManualBlock(), ManualBlockConfig {});
        EXPECT_EQ(Settings().Exclusions(), ExclusionList {});
    }

    const int before = SettingsChanged;
    ContinuousUseConfig continuous;
    continuous.Nudge.Enabled = true;
    continuous.Nudge.ThresholdMin = 25;
    Settings().SetContinuousUse(continuous);
    DailyUsageTargetConfig target;
    target.Enabled = true;
    Settings().SetDailyUsageTarget(target);
    AlarmConfig alarm;
    alarm.Repeat = true;
    Settings().SetAlarms(AlarmList { { alarm } });
    BlockScreenConfig screen = Settings().BlockScreen();
    Settings().SetBlockScreen(screen);
    ManualBlockConfig manual;
    manual.BlockMinutes = 90;
    Settings().SetManualBlock(manual);
    Settings().SetExclusions(ExclusionList { {} });
    EXPECT_EQ(SettingsChanged, before + 6);

    EXPECT_EQ(Stored(SettingKeys::ContinuousUseConfig), JsonSetting::Write(continuous));
    EXPECT_EQ(JsonSetting::Write(Settings().ContinuousUse()), JsonSetting::Write(continuous));
    EXPECT_EQ(Settings().DailyUsageTarget().Enabled, true);
    EXPECT_EQ(Settings().Alarms().Alarms.value(0).Id, alarm.Id);
    EXPECT_EQ(Settings().ManualBlock().BlockMinutes, 90);
    EXPECT_TRUE(Settings().Exclusions().Items.isEmpty()) << "a stored empty list means no exclusions";

    // A record getter hands out a copy: editing it changes nothing stored.
    ManualBlockConfig copy = Settings().ManualBlock();
    copy.BlockMinutes = 1;
    EXPECT_EQ(Settings().ManualBlock().BlockMinutes, 90);
}

// At the alarm monitor's reload (seen through the block it takes down) the tracker, the rule engine and
// the two other monitors have taken the new settings up, and quiet time has not yet.
TEST_F(AppSettingsServiceTest, ApplyRuntimeReachesTrackerEngineMonitorsAndQuietTimeInOrder)
{
    AlarmConfig block;
    block.Time = QTime(10, 0);
    block.Repeat = true;
    block.SetIsRestrict(true);
    Settings().SetAlarms(AlarmList { { block } });
    Settings().ApplyRuntime();
    std::vector<std::string> alarmEvents;
    const Subscription due
        = Alarms().BlockDue.subscribeScoped([&](const AlarmPrompt&) { alarmEvents.push_back("block"); });
    Feed = [this](const ActivitySample& sample) { Alarms().OnSample(sample); };
    SampleNow();
    for (int i = 0; i < 8 && alarmEvents.empty(); ++i) { // an edited alarm waits two minutes
        Tick(30);
    }
    ASSERT_EQ(alarmEvents, std::vector<std::string> { "block" });

    GuardGroup added { .Name = "Added", .Enabled = true };
    added.Members.append(GuardMember { .MatchType = MatchType::AppExact, .Pattern = "game.exe" });
    const qint64 addedId = Guards().SaveGroup(added);
    const auto engineHas = [&] {
        const auto rows = Engine().GetStatus();
        return std::any_of(rows.cbegin(), rows.cend(), [&](const GroupStatus& r) { return r.Group->Id == addedId; });
    };
    ContinuousUseConfig continuous;
    continuous.Nudge.Enabled = true;
    DailyUsageTargetConfig target;
    target.Enabled = true;
    ExcludedItem only { .MatchType = MatchType::AppExact, .Pattern = "call.exe" };
    Settings().SetIdleThresholdSec(300);
    Settings().SetContinuousUse(continuous);
    Settings().SetDailyUsageTarget(target);
    Settings().SetExclusions(ExclusionList { { only } });
    Settings().SetAlarms(AlarmList {});
    ASSERT_FALSE(engineHas());
    ASSERT_FALSE(ContinuousUse().LimitEnabled());
    ASSERT_FALSE(DailyTarget().Enabled());

    std::vector<std::string> seenAtAlarmReload;
    const Subscription away = Alarms().ScreenAway.subscribeScoped([&] {
        seenAtAlarmReload = { "tracker " + std::to_string(Tracker().IdleThresholdSec()),
            std::string("engine ") + (engineHas() ? "new" : "old"),
            std::string("continuous ") + (ContinuousUse().LimitEnabled() ? "new" : "old"),
            std::string("daily ") + (DailyTarget().Enabled() ? "new" : "old"),
            std::string("quiet ") + (QuietFor("call.exe") ? "new" : "old") };
    });
    Settings().ApplyRuntime();

    EXPECT_EQ(seenAtAlarmReload,
        (std::vector<std::string> { "tracker 300", "engine new", "continuous new", "daily new", "quiet old" }));
    EXPECT_TRUE(QuietFor("call.exe"));
}

TEST_F(AppSettingsServiceTest, TheTrackerRunsWithItsFloorOfTheStoredIdleThreshold)
{
    Settings().SetIdleThresholdSec(5);
    EXPECT_EQ(Db().GetSetting(SettingKeys::IdleThresholdSec), QStringLiteral("5"));
    EXPECT_EQ(Settings().IdleThresholdSec(), 5);
    Settings().ApplyRuntime();
    EXPECT_EQ(Tracker().IdleThresholdSec(), 10);
}

class RecordingLock : public ISettingsLockService {
public:
    MOCK_METHOD(std::optional<GuardGroup>, LimitFor, (const QString&, const GuardGroup&), (override));
    MOCK_METHOD(std::optional<AlarmConfig>, LimitFor, (const QString&, const AlarmConfig&), (override));
    MOCK_METHOD(std::optional<ContinuousUseConfig>, LimitFor, (const QString&, const ContinuousUseConfig&), (override));
    MOCK_METHOD(
        std::optional<DailyUsageTargetConfig>, LimitFor, (const QString&, const DailyUsageTargetConfig&), (override));
    MOCK_METHOD(std::optional<ExclusionList>, LimitFor, (const QString&, const ExclusionList&), (override));
    MOCK_METHOD(std::optional<AppSettingsSnapshot>, LimitFor, (const QString&, const AppSettingsSnapshot&), (override));
    MOCK_METHOD(void, Record, (const QString&, const GuardGroup&, const GuardGroup&), (override));
    MOCK_METHOD(void, Record, (const QString&, const AlarmConfig&, const AlarmConfig&), (override));
    MOCK_METHOD(void, Record, (const QString&, const ContinuousUseConfig&, const ContinuousUseConfig&), (override));
    MOCK_METHOD(
        void, Record, (const QString&, const DailyUsageTargetConfig&, const DailyUsageTargetConfig&), (override));
    MOCK_METHOD(void, Record, (const QString&, const ExclusionList&, const ExclusionList&), (override));
    MOCK_METHOD(void, Record, (const QString&, const AppSettingsSnapshot&, const AppSettingsSnapshot&), (override));
    MOCK_METHOD(void, Forget, (const QString&), (override));
    MOCK_METHOD(QFuture<bool>, UnlockAsync, (), (override));
    MOCK_METHOD(void, Reset, (), (override));
};

AlarmConfig Alarm(const char* id, QTime time)
{
    AlarmConfig alarm;
    alarm.Id = QString::fromLatin1(id);
    alarm.Time = time;
    alarm.Repeat = true;
    return alarm;
}

TEST(AlarmLockTest, RecordsChangedAndNewAlarmsAndForgetsRemovedOnes)
{
    using ::testing::_;
    using ::testing::Field;
    using ::testing::StrictMock;
    const AlarmConfig a = Alarm("a", QTime(22, 0));
    const AlarmConfig b = Alarm("b", QTime(23, 0));
    const AlarmConfig c = Alarm("c", QTime(21, 0));

    {
        SCOPED_TRACE("an alarm that only moved in the list records nothing");
        StrictMock<RecordingLock> lock;
        AlarmLock::RecordAlarms(lock, AlarmList { { a, b } }, AlarmList { { b, a } });
    }
    {
        SCOPED_TRACE("a changed alarm records its old state (as stored and read back) and its new state");
        StrictMock<RecordingLock> lock;
        AlarmConfig later = b;
        later.Time = QTime(23, 30);
        const AlarmConfig earlier = JsonSetting::Read<AlarmConfig>(JsonSetting::Write(b));
        EXPECT_CALL(lock, Record(QString("alarm:b"), ::testing::Matcher<const AlarmConfig&>(earlier), later));
        AlarmLock::RecordAlarms(lock, AlarmList { { a, b } }, AlarmList { { a, later } });
    }
    {
        SCOPED_TRACE("a new alarm counts as having been off; a removed one loses its baseline");
        StrictMock<RecordingLock> lock;
        AlarmConfig wasOff = c;
        wasOff.Enabled = false;
        EXPECT_CALL(lock, Record(QString("alarm:c"), ::testing::Matcher<const AlarmConfig&>(wasOff), c));
        EXPECT_CALL(lock, Forget(QString("alarm:a")));
        AlarmLock::RecordAlarms(lock, AlarmList { { a, b } }, AlarmList { { b, c } });
    }
}

} // namespace
} // namespace qv

#include "CoordinatorFixture.h"
#include "alarms/AlarmList.h"
#include "guard/GuardGroup.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace qv {
namespace {

using testing::FakeAlertLog;

enum class Source {
    RuleWarnToast,
    RuleWarnFullScreen,
    RuleBlock,
    SessionNudge,
    SessionWarn,
    DailyWarnToast,
    DailyWarnFullScreen,
    DailyBlock,
    AlarmWarnToast,
    AlarmWarnMissed,
    AlarmWarnFullScreen,
    AlarmBlock,
    AlarmBlockNotice,
};

const SnoozeOffer kNone {};
const SnoozeOffer kOffer { .Enabled = true, .Minutes = 5, .Remaining = 2 };

// One row of the alert texts: the request a coordinator builds for an event, and what its callbacks
// are wired to (Shown: the alert-log entry it writes).
struct TextCase {
    const char* name;
    Source source;
    QString sourceId;
    AlertRank rank;
    QString reason;
    QString detail;
    int staySec;
    bool sentence;
    SnoozeOffer snooze;
    bool shake;
    std::int64_t windowId;
    QString body;
    bool answered;
    bool notShown;
    std::optional<FakeAlertLog::Entry> shown;
};

class AlertTextTable : public testing::CoordinatorFixture, public ::testing::WithParamInterface<TextCase> {
protected:
    static constexpr std::int64_t kGroupId = 7;
    static constexpr std::int64_t kTargetWindow = 99;
    static constexpr std::int64_t kMonitorWindow = 55;

    void SetUp() override
    {
        CoordinatorFixture::SetUp();
        Wire(true);
        Focus().SaveTodos({ TodoItem { .Text = QStringLiteral("Done already"), .Done = true },
            TodoItem { .Text = QStringLiteral("Call the dentist") } });
    }

    std::shared_ptr<const GuardGroup> Group(WarnStyle style)
    {
        auto group = std::make_shared<GuardGroup>();
        group->Id = kGroupId;
        group->Name = QStringLiteral("Social");
        group->Config.WarnStyle = style;
        group->Config.WarnStaySec = 45;
        group->Config.WarnRequireSentence = true;
        group->Config.RestrictAfterMinutes = 30;
        return group;
    }

    void SaveDailyTarget(WarnStyle style)
    {
        DailyUsageTargetConfig target;
        target.Enabled = true;
        target.WarnRestrict.SetWarnAfterMin(240);
        target.WarnRestrict.RestrictAfterMinutes = 360;
        target.WarnRestrict.WarnStyle = style;
        target.WarnRestrict.WarnStaySec = 120;
        target.WarnRestrict.WarnRequireSentence = true;
        Settings().SetDailyUsageTarget(target);
    }

    void SaveAlarm(WarnStyle style)
    {
        AlarmConfig alarm;
        alarm.Id = QStringLiteral("a1");
        alarm.Time = QTime(22, 0);
        alarm.EndTime = QTime(23, 30);
        alarm.WarnRestrict.WarnStyle = style;
        alarm.WarnRestrict.WarnStaySec = 75;
        alarm.WarnRestrict.WarnRequireSentence = true;
        Settings().SetAlarms(AlarmList { .Alarms = { alarm } });
    }

    AlarmPrompt Ring(bool missed) const
    {
        return AlarmPrompt { .AlarmId = QStringLiteral("a1"),
            .Message = QStringLiteral("Bedtime"),
            .Time = QTime(22, 0),
            .Snooze = kOffer,
            .WindowId = kMonitorWindow,
            .Missed = missed };
    }

    void Raise(Source source)
    {
        const ForegroundInfo target { .WindowId = kTargetWindow, .ProcessId = 1, .App = QStringLiteral("x.exe") };
        switch (source) {
        case Source::RuleWarnToast:
        case Source::RuleWarnFullScreen:
            Engine().OverusedRaised.raise(OveruseWarning {
                .Group = Group(source == Source::RuleWarnToast ? WarnStyle::Toast : WarnStyle::FullScreen),
                .UsedSecToday = 1500,
                .Target = target,
                .Snooze = kOffer });
            EXPECT_TRUE(Captured().Requests.empty()) << "posted to the UI thread, not run on the sampling thread";
            Dispatcher.RunAll();
            break;
        case Source::RuleBlock:
            Engine().RestrictBlockRaised.raise(RestrictBlock { .Group = Group(WarnStyle::FullScreen),
                .UsedSecToday = 1500,
                .Target = target,
                .Reason = RestrictReason::AllowanceSpent,
                .Snooze = kOffer });
            Dispatcher.RunAll();
            break;
        case Source::SessionNudge:
        case Source::SessionWarn: {
            auto warning = std::make_shared<GroupConfig>();
            warning->WarnStyle = source == Source::SessionNudge ? WarnStyle::Toast : WarnStyle::FullScreen;
            warning->WarnStaySec = 90;
            ContinuousUse().WarnDue.raise(ContinuousUseWarn { .UnbrokenSec = 3900,
                .LimitSec = 3600,
                .Snooze = kOffer,
                .WindowId = kMonitorWindow,
                .Warning = warning });
            break;
        }
        case Source::DailyWarnToast:
        case Source::DailyWarnFullScreen:
            SaveDailyTarget(source == Source::DailyWarnToast ? WarnStyle::Toast : WarnStyle::FullScreen);
            DailyTarget().WarnDue.raise(
                DailyTargetWarn { .UsedSecToday = 14'700, .Snooze = kOffer, .WindowId = kMonitorWindow });
            break;
        case Source::DailyBlock:
            SaveDailyTarget(WarnStyle::Toast);
            DailyTarget().BlockDue.raise(
                DailyTargetBlock { .UsedSecToday = 21'660, .Snooze = kOffer, .WindowId = kMonitorWindow });
            break;
        case Source::AlarmWarnToast:
            SaveAlarm(WarnStyle::Toast);
            Alarms().WarnDue.raise(Ring(false));
            break;
        case Source::AlarmWarnMissed:
            SaveAlarm(WarnStyle::FullScreen);
            Alarms().WarnDue.raise(Ring(true));
            break;
        case Source::AlarmWarnFullScreen:
            SaveAlarm(WarnStyle::FullScreen);
            Alarms().WarnDue.raise(Ring(false));
            break;
        case Source::AlarmBlock:
            SaveAlarm(WarnStyle::FullScreen);
            Alarms().BlockDue.raise(Ring(false));
            break;
        case Source::AlarmBlockNotice:
            // The notice does not look the alarm up.
            Alarms().BlockSoon.raise(Ring(false));
            break;
        }
    }
};

TEST_P(AlertTextTable, BuildsTheRequestOfTheEvent)
{
    const TextCase& c = GetParam();
    Raise(c.source);
    ASSERT_EQ(Captured().Requests.size(), 1U);
    const AlertRequest& r = *Captured().Requests.front();
    EXPECT_EQ(r.SourceId, c.sourceId);
    EXPECT_EQ(r.Rank, c.rank);
    EXPECT_EQ(r.Reason, c.reason);
    EXPECT_EQ(r.Detail, c.detail);
    EXPECT_EQ(r.StaySec, c.staySec);
    EXPECT_EQ(r.SentenceRequired, c.sentence);
    EXPECT_EQ(r.Snooze, c.snooze) << r.Snooze.toString().toStdString();
    EXPECT_EQ(r.ShakeAllowed, c.shake);
    EXPECT_EQ(r.WindowId, c.windowId);
    EXPECT_EQ(r.Body, c.body);
    EXPECT_EQ(static_cast<bool>(r.Answered), c.answered);
    EXPECT_EQ(static_cast<bool>(r.NotShown), c.notShown);
    EXPECT_EQ(static_cast<bool>(r.Shown), c.shown.has_value());
    r.Shown();
    if (c.shown) {
        ASSERT_EQ(AlertLog.Entries.size(), 1U);
        EXPECT_EQ(AlertLog.Entries.front().Kind, c.shown->Kind);
        EXPECT_EQ(AlertLog.Entries.front().Source, c.shown->Source);
        EXPECT_EQ(AlertLog.Entries.front().Message, c.shown->Message);
    } else {
        EXPECT_TRUE(AlertLog.Entries.empty());
    }
}

const QString kSessionPast = QStringLiteral("1h 05m nonstop, past your 1h 00m limit.");
const QString kDailySentence = QStringLiteral("You've used 4h 05m today, past your 4h 00m daily limit.");
const QString kAlarmDetail = QStringLiteral("Alarm  ·  10:00 PM");

INSTANTIATE_TEST_SUITE_P(Alerts, AlertTextTable,
    ::testing::Values(TextCase { "rule_warning_toast", Source::RuleWarnToast, "rule:7:warn", AlertRank::Notification,
                          "Social", "25m today", 0, false, kNone, true, 0, "Next up: Call the dentist", false, true,
                          FakeAlertLog::Entry { AlertKind::Warning, "Social", "25m today" } },
        TextCase { "rule_warning_full_screen", Source::RuleWarnFullScreen, "rule:7:warn", AlertRank::FullScreenWarning,
            "Warning: Social used for 25m today.", "", 45, true, kOffer, true, 99, "", true, true,
            FakeAlertLog::Entry { AlertKind::Warning, "Social", "25m today" } },
        TextCase { "rule_block", Source::RuleBlock, "rule:7:block", AlertRank::Restrict,
            "Social blocked by Restrict use", "blocks after 30m  ·  allowance used up  ·  25m today", 30, false, kOffer,
            true, 99, "", true, true, FakeAlertLog::Entry { AlertKind::Block, "Social", "25m today" } },
        TextCase { "session_nudge", Source::SessionNudge, "session:nudge", AlertRank::Notification,
            "Session limit reached", kSessionPast, 0, false, kNone, true, 0, "", false, true,
            FakeAlertLog::Entry { AlertKind::Warning, "Session limit", kSessionPast } },
        TextCase { "session_warning", Source::SessionWarn, "session:warn", AlertRank::FullScreenWarning,
            "Over your 1h 00m session limit", "1h 05m nonstop", 90, false, kOffer, true, 55, "", true, true,
            FakeAlertLog::Entry { AlertKind::Warning, "Session limit", kSessionPast } },
        TextCase { "daily_warning_toast", Source::DailyWarnToast, "daily:warn", AlertRank::Notification,
            "Daily limit reached", kDailySentence, 0, false, kNone, true, 0, "", false, true,
            FakeAlertLog::Entry { AlertKind::Warning, "Daily limit", kDailySentence } },
        TextCase { "daily_warning_full_screen", Source::DailyWarnFullScreen, "daily:warn", AlertRank::FullScreenWarning,
            "Over your 4h 00m daily limit", "4h 05m today", 120, true, kOffer, true, 55, "", true, true,
            FakeAlertLog::Entry { AlertKind::Warning, "Daily limit", kDailySentence } },
        TextCase { "daily_block", Source::DailyBlock, "daily:block", AlertRank::Restrict, "Daily limit reached",
            "hard cap 6h 00m  ·  6h 01m today", 30, false, kOffer, false, 55, "", true, true,
            FakeAlertLog::Entry { AlertKind::Block, "Daily limit", "hard cap 6h 00m  ·  6h 01m today" } },
        TextCase { "alarm_warning_toast", Source::AlarmWarnToast, "alarm:a1:warn", AlertRank::Notification, "Bedtime",
            kAlarmDetail, 0, false, kNone, true, 0, "", false, true,
            FakeAlertLog::Entry { AlertKind::Warning, "Alarm", "Bedtime" } },
        TextCase { "alarm_warning_missed", Source::AlarmWarnMissed, "alarm:a1:warn", AlertRank::Notification, "Bedtime",
            kAlarmDetail, 0, false, kNone, true, 0, "", false, true,
            FakeAlertLog::Entry { AlertKind::Warning, "Alarm", "Bedtime" } },
        TextCase { "alarm_warning_full_screen", Source::AlarmWarnFullScreen, "alarm:a1:warn",
            AlertRank::FullScreenWarning, "Bedtime", kAlarmDetail, 75, true, kOffer, true, 55, "", true, true,
            FakeAlertLog::Entry { AlertKind::Warning, "Alarm", "Bedtime" } },
        TextCase { "alarm_block", Source::AlarmBlock, "alarm:a1:block", AlertRank::Restrict, "Bedtime",
            "Alarm  ·  10:00 PM  ·  blocked until 11:30 PM", 30, false, kOffer, false, 55, "", true, true,
            FakeAlertLog::Entry { AlertKind::Block, "Alarm", "Bedtime" } },
        TextCase { "alarm_block_notice", Source::AlarmBlockNotice, "alarm:a1:notice", AlertRank::Notification,
            "Bedtime", kAlarmDetail, 0, false, kNone, true, 0, "Blocking in 2 min.", false, false, std::nullopt }),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qv

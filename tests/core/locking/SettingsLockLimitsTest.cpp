#include "alarms/AlarmConfig.h"
#include "continuity/ContinuousUseConfig.h"
#include "core/common/QtPrinters.h"
#include "guard/DailyUsageTargetConfig.h"
#include "guard/GroupConfig.h"
#include "guard/GuardGroup.h"
#include "guard/GuardMember.h"
#include "locking/AlarmLimit.h"
#include "locking/AppSettingsLimit.h"
#include "locking/ContinuousUseLimit.h"
#include "locking/DailyTargetLimit.h"
#include "locking/RuleLimit.h"
#include "locking/WarnRestrictLimit.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv {
namespace {

using Ints = std::optional<int>;

// A warning-and-block configuration with every switch that the limits read set to a known value.
GroupConfig Strict()
{
    GroupConfig c;
    c.WarnEnabled = true;
    c.SetWarnRepeatMin(12);
    c.SetWarnAfterMin(40);
    c.WarnRemindAgain = true;
    c.WarnStyle = WarnStyle::FullScreen;
    c.WarnStaySec = 90;
    c.WarnSnooze = SnoozeConfig(true, 4, 2);
    c.WarnRequireSentence = true;
    c.RestrictEnabled = true;
    c.RestrictAfterMinutes = 75;
    c.RestrictSnooze = SnoozeConfig(true, 3, 1);
    return c;
}

GroupConfig Loose()
{
    GroupConfig c = Strict();
    c.WarnEnabled = false;
    c.WarnRequireSentence = false;
    c.WarnSnooze.Enabled = false;
    c.RestrictEnabled = false;
    c.RestrictSnooze.Enabled = false;
    return c;
}

GroupConfig With(GroupConfig c, const std::function<void(GroupConfig&)>& edit)
{
    edit(c);
    return c;
}

struct Case {
    std::string rule; // record, member and the baseline it is read from
    std::function<void()> check;
};

// One row per rule of the table of From rules: the record, the member, and what the baseline gives.
TEST(SettingsLockLimits, FromFollowsTheRuleOfEveryMember)
{
    const int today = AlarmLimit::DayNumber(QDate(2024, 3, 11));
    const std::vector<Case> cases = {
        { "SnoozeLimit from a snooze that is on",
            [] {
                EXPECT_EQ(SnoozeLimit::From(SnoozeConfig(true, 4, 2)), (SnoozeLimit { true, 4, 2 }));
            } },
        { "SnoozeLimit from a snooze that is off",
            [] {
                EXPECT_EQ(SnoozeLimit::From(SnoozeConfig(false, 4, 2)), (SnoozeLimit { false, {}, {} }));
            } },
        { "SessionAlertLimit from a lane that is on",
            [] {
                SessionAlertConfig lane;
                lane.Enabled = true;
                lane.ThresholdMin = 25;
                EXPECT_EQ(SessionAlertLimit::From(lane), (SessionAlertLimit { false, 25 }));
            } },
        { "SessionAlertLimit from a lane that is off",
            [] { EXPECT_EQ(SessionAlertLimit::From(SessionAlertConfig {}), SessionAlertLimit::None()); } },
        { "WarnRestrictLimit.CanDisableWarn",
            [] {
                EXPECT_FALSE(WarnRestrictLimit::From(Strict(), true).CanDisableWarn);
                EXPECT_TRUE(WarnRestrictLimit::From(Loose(), true).CanDisableWarn);
            } },
        { "WarnRestrictLimit.CanStopReminding",
            [] {
                EXPECT_FALSE(WarnRestrictLimit::From(Strict(), true).CanStopReminding);
                EXPECT_TRUE(WarnRestrictLimit::From(Strict(), false).CanStopReminding);
                EXPECT_TRUE(WarnRestrictLimit::From(Loose(), true).CanStopReminding);
            } },
        { "WarnRestrictLimit.MaxRepeatMin and MaxWarnAfterMin",
            [] {
                const auto strict = WarnRestrictLimit::From(Strict(), true);
                EXPECT_EQ(strict.MaxRepeatMin, Ints(12));
                EXPECT_EQ(strict.MaxWarnAfterMin, Ints(40));
                const auto loose = WarnRestrictLimit::From(Loose(), true);
                EXPECT_EQ(loose.MaxRepeatMin, Ints());
                EXPECT_EQ(loose.MaxWarnAfterMin, Ints());
            } },
        { "WarnRestrictLimit.MaxWarnAfterMin reads the repeat until the first warning is set",
            [] {
                GroupConfig c;
                c.WarnEnabled = true;
                c.SetWarnRepeatMin(20);
                EXPECT_EQ(WarnRestrictLimit::From(c, true).MaxWarnAfterMin, Ints(20));
            } },
        { "WarnRestrictLimit.CanPickToast and MinStaySec",
            [] {
                const auto fullScreen = WarnRestrictLimit::From(Strict(), true);
                EXPECT_FALSE(fullScreen.CanPickToast);
                EXPECT_EQ(fullScreen.MinStaySec, Ints(90));
                const auto toast = WarnRestrictLimit::From(
                    With(Strict(), [](GroupConfig& c) { c.WarnStyle = WarnStyle::Toast; }), true);
                EXPECT_TRUE(toast.CanPickToast);
                EXPECT_EQ(toast.MinStaySec, Ints());
                const auto off = WarnRestrictLimit::From(Loose(), true);
                EXPECT_TRUE(off.CanPickToast);
                EXPECT_EQ(off.MinStaySec, Ints());
            } },
        { "WarnRestrictLimit.Bypass whether the warning is on or not",
            [] {
                EXPECT_EQ(WarnRestrictLimit::From(Strict(), true).Bypass, (BypassLimit { true, { true, 4, 2 } }));
                const auto offWithWays = With(Loose(), [](GroupConfig& c) {
                    c.WarnRequireSentence = true;
                    c.WarnSnooze.Enabled = true;
                });
                EXPECT_EQ(WarnRestrictLimit::From(offWithWays, true).Bypass, (BypassLimit { true, { true, 4, 2 } }));
                EXPECT_EQ(WarnRestrictLimit::From(Loose(), true).Bypass, (BypassLimit { false, { false, {}, {} } }));
            } },
        { "WarnRestrictLimit.CanDisableRestrict, MaxRestrictAfterMin and RestrictSnooze",
            [] {
                const auto strict = WarnRestrictLimit::From(Strict(), true);
                EXPECT_FALSE(strict.CanDisableRestrict);
                EXPECT_EQ(strict.MaxRestrictAfterMin, Ints(75));
                EXPECT_EQ(strict.RestrictSnooze, (SnoozeLimit { true, 3, 1 }));
                const auto loose = WarnRestrictLimit::From(Loose(), true);
                EXPECT_TRUE(loose.CanDisableRestrict);
                EXPECT_EQ(loose.MaxRestrictAfterMin, Ints());
                EXPECT_EQ(loose.RestrictSnooze, (SnoozeLimit { false, {}, {} }));
            } },
        { "RuleLimit from a group never saved",
            [] {
                GuardGroup unsaved { .Id = 0, .Enabled = true, .Config = Strict() };
                unsaved.Members.append(GuardMember { .MatchType = MatchType::Website, .Pattern = "a.com" });
                EXPECT_EQ(RuleLimit::From(unsaved), RuleLimit::None());
            } },
        { "RuleLimit.CanDisable, CanDelete, WarnRestrict and MemberKeys",
            [] {
                GuardGroup on { .Id = 7, .Enabled = true, .Config = Strict() };
                on.Members.append(GuardMember { .MatchType = MatchType::AppExact, .Pattern = " Chrome.exe" });
                on.Members.append(GuardMember { .MatchType = MatchType::Website, .Pattern = "Reddit.COM " });
                const RuleLimit limit = RuleLimit::From(on);
                EXPECT_FALSE(limit.CanDisable);
                EXPECT_FALSE(limit.CanDelete);
                EXPECT_EQ(limit.WarnRestrict, WarnRestrictLimit::From(Strict(), true));
                EXPECT_EQ(limit.MemberKeys, (std::set<QString> { "AppExact|chrome.exe", "Website|reddit.com" }));
                GuardGroup off = on;
                off.Enabled = false;
                off.Config.WarnRemindAgain = false;
                EXPECT_TRUE(RuleLimit::From(off).CanDisable);
                EXPECT_FALSE(RuleLimit::From(off).CanDelete);
                EXPECT_TRUE(RuleLimit::From(off).WarnRestrict.CanStopReminding);
            } },
        { "AlarmLimit from an alarm that no longer rings",
            [today] {
                AlarmConfig off;
                off.Enabled = false;
                off.Repeat = true;
                EXPECT_EQ(AlarmLimit::From(off, today), AlarmLimit::None());
                AlarmConfig silent;
                silent.Repeat = true;
                silent.WarnRestrict.WarnEnabled = false;
                silent.WarnRestrict.RestrictEnabled = false;
                EXPECT_EQ(AlarmLimit::From(silent, today), AlarmLimit::None());
                AlarmConfig noDays;
                noDays.Repeat = true;
                noDays.Days.clear();
                EXPECT_EQ(AlarmLimit::From(noDays, today), AlarmLimit::None());
                AlarmConfig past;
                past.OnceOn = QDate(2024, 3, 10);
                EXPECT_EQ(AlarmLimit::From(past, today), AlarmLimit::None());
                AlarmConfig undated;
                EXPECT_EQ(AlarmLimit::From(undated, today), AlarmLimit::None());
            } },
        { "AlarmLimit of a repeating blocking alarm",
            [today] {
                AlarmConfig b;
                b.Repeat = true;
                b.Days = { DayOfWeek::Monday, DayOfWeek::Friday };
                b.OnceOn = QDate(2024, 3, 15);
                b.SetIsRestrict(true);
                b.RemindAgain = true;
                const AlarmLimit limit = AlarmLimit::From(b, today);
                EXPECT_EQ(limit.KeptDays, (std::set<DayOfWeek> { DayOfWeek::Monday, DayOfWeek::Friday }));
                EXPECT_FALSE(limit.CanDisable);
                EXPECT_FALSE(limit.CanDelete);
                EXPECT_FALSE(limit.CanStopRepeating);
                EXPECT_FALSE(limit.CanPickWarning);
                EXPECT_FALSE(limit.CanMoveFreely);
                EXPECT_EQ(limit.OnceOn, std::optional<QDate>());
                EXPECT_EQ(limit.WarnRestrict, WarnRestrictLimit::From(b.WarnRestrict, true));
            } },
        { "AlarmLimit of a one-time warning alarm, today and for a later Friday",
            [today] {
                AlarmConfig b;
                b.OnceOn = QDate(2024, 3, 11);
                EXPECT_EQ(AlarmLimit::From(b, today).KeptDays, (std::set<DayOfWeek> { DayOfWeek::Monday }));
                b.OnceOn = QDate(2024, 3, 15);
                const AlarmLimit limit = AlarmLimit::From(b, today);
                EXPECT_EQ(limit.KeptDays, (std::set<DayOfWeek> { DayOfWeek::Friday }));
                EXPECT_EQ(limit.OnceOn, std::optional<QDate>(QDate(2024, 3, 15)));
                EXPECT_TRUE(limit.CanStopRepeating);
                EXPECT_TRUE(limit.CanPickWarning);
                EXPECT_FALSE(limit.CanMoveFreely);
                // The alarm's own RemindAgain governs its warning, not the one of its configuration.
                EXPECT_TRUE(limit.WarnRestrict.CanStopReminding);
            } },
        { "ContinuousUseLimit with the full-screen lane on",
            [] {
                ContinuousUseConfig b;
                b.FullScreen.Enabled = true;
                b.FullScreen.ThresholdMin = 45;
                b.FullScreen.Warning = Strict();
                const ContinuousUseLimit limit = ContinuousUseLimit::From(b);
                EXPECT_EQ(limit.Nudge, SessionAlertLimit::None());
                EXPECT_EQ(limit.FullScreen, (SessionAlertLimit { false, 45 }));
                EXPECT_EQ(limit.Warning, WarnRestrictLimit::From(Strict(), true));
            } },
        { "ContinuousUseLimit with the full-screen lane off keeps its warning free",
            [] {
                ContinuousUseConfig b;
                b.Nudge.Enabled = true;
                b.Nudge.ThresholdMin = 20;
                b.FullScreen.Warning = Strict();
                const ContinuousUseLimit limit = ContinuousUseLimit::From(b);
                EXPECT_EQ(limit.Nudge, (SessionAlertLimit { false, 20 }));
                EXPECT_EQ(limit.FullScreen, SessionAlertLimit::None());
                EXPECT_EQ(limit.Warning, WarnRestrictLimit::None());
            } },
        { "DailyTargetLimit",
            [] {
                DailyUsageTargetConfig b;
                b.WarnRestrict = Strict();
                b.WarnRestrict.WarnRemindAgain = false;
                EXPECT_TRUE(DailyTargetLimit::From(b).CanDisable);
                b.Enabled = true;
                EXPECT_FALSE(DailyTargetLimit::From(b).CanDisable);
                EXPECT_EQ(DailyTargetLimit::From(b).WarnRestrict, WarnRestrictLimit::From(b.WarnRestrict, false));
            } },
        { "AppSettingsLimit",
            [] {
                EXPECT_EQ(
                    AppSettingsLimit::From({ true, true, 2, 15, 120 }), (AppSettingsLimit { false, true, 2, 15, 120 }));
                EXPECT_EQ(AppSettingsLimit::From({ false, false, 2, 10, 60 }),
                    (AppSettingsLimit { true, false, {}, 10, 60 }));
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        c.check();
    }
}

TEST(SettingsLockLimits, MemberKeyIsTheMatchTypeAndTheTrimmedLowerCasedPattern)
{
    const struct {
        MatchType type;
        QString pattern;
        QString key;
    } cases[] = {
        { MatchType::AppExact, " Chrome.exe", "AppExact|chrome.exe" },
        { MatchType::TitleContains, "  YouTube  ", "TitleContains|youtube" },
        { MatchType::TitleRegex, "\tÉCOLE", "TitleRegex|école" },
        // Invariant rules: a capital I is lower-cased to i whatever the user's language.
        { MatchType::Website, "IMGUR.com", "Website|imgur.com" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RuleLimit::Key(GuardMember { .MatchType = c.type, .Pattern = c.pattern }), c.key);
    }
}

TEST(SettingsLockLimits, DayNumbersCountFromMondayTheFirstOfJanuaryOfYearOne)
{
    EXPECT_EQ(AlarmLimit::DayNumber(QDate(1, 1, 1)), 0);
    EXPECT_EQ(AlarmLimit::WeekdayOf(0), DayOfWeek::Monday);
    EXPECT_EQ(AlarmLimit::DayNumber(QDate(2024, 3, 11)), 738955);
    const QDate sunday(2024, 3, 17);
    EXPECT_EQ(AlarmLimit::WeekdayOf(AlarmLimit::DayNumber(sunday)), DayOfWeek::Sunday);
    for (QDate d(2024, 2, 26); d < QDate(2024, 3, 4); d = d.addDays(1)) {
        EXPECT_EQ(AlarmLimit::WeekdayOf(AlarmLimit::DayNumber(d)), fromQtDayOfWeek(d.dayOfWeek()))
            << d.toString().toStdString();
    }
}

TEST(SettingsLockLimits, OneTimeAlarmStillRingsUntilTheEndOfItsDay)
{
    AlarmConfig once;
    once.OnceOn = QDate(2024, 3, 11);
    const int day = AlarmLimit::DayNumber(*once.OnceOn);
    EXPECT_TRUE(AlarmLimit::StillRings(once, day - 1));
    EXPECT_TRUE(AlarmLimit::StillRings(once, day));
    EXPECT_FALSE(AlarmLimit::StillRings(once, day + 1));
    once.SetIsRestrict(true);
    EXPECT_TRUE(AlarmLimit::StillRings(once, day));
}

TEST(SettingsLockLimits, GeneralSettingsMayOnlyGetStricter)
{
    const AppSettingsLimit limit = AppSettingsLimit::From({ .StartWithWindows = true,
        .EmergencyEnabled = true,
        .EmergencyUses = 2,
        .PauseLengthMin = 15,
        .IdleSec = 120 });
    const AppSettingsSnapshot same { true, true, 2, 15, 120 };
    const struct {
        const char* change;
        std::function<void(AppSettingsSnapshot&)> edit;
        bool allowed;
    } cases[] = {
        { "nothing", [](AppSettingsSnapshot&) {}, true },
        { "autostart off", [](AppSettingsSnapshot& s) { s.StartWithWindows = false; }, false },
        { "emergency uses 3", [](AppSettingsSnapshot& s) { s.EmergencyUses = 3; }, false },
        { "pause 20", [](AppSettingsSnapshot& s) { s.PauseLengthMin = 20; }, false },
        { "idle 60", [](AppSettingsSnapshot& s) { s.IdleSec = 60; }, false },
        { "emergency off", [](AppSettingsSnapshot& s) { s.EmergencyEnabled = false; }, true },
        { "emergency off with more uses",
            [](AppSettingsSnapshot& s) {
                s.EmergencyEnabled = false;
                s.EmergencyUses = 3;
            },
            true },
        { "emergency uses 1", [](AppSettingsSnapshot& s) { s.EmergencyUses = 1; }, true },
        { "pause 5", [](AppSettingsSnapshot& s) { s.PauseLengthMin = 5; }, true },
        { "idle 300", [](AppSettingsSnapshot& s) { s.IdleSec = 300; }, true },
    };
    for (const auto& c : cases) {
        AppSettingsSnapshot next = same;
        c.edit(next);
        EXPECT_EQ(limit.Allows(next), c.allowed) << c.change;
    }

    const AppSettingsLimit emergencyOff = AppSettingsLimit::From({ false, false, 0, 15, 120 });
    EXPECT_FALSE(emergencyOff.AllowsEmergency({ false, true, 0, 15, 120 }));
    EXPECT_TRUE(emergencyOff.AllowsEmergency({ false, false, 3, 15, 120 }));
    EXPECT_TRUE(emergencyOff.Allows({ true, false, 0, 15, 120 }));
    EXPECT_TRUE(AppSettingsLimit::None().Allows({ false, true, 3, 30, 10 }));
}

} // namespace
} // namespace qv

#include "continuity/ContinuousUseConfig.h"
#include "continuity/SessionAlertConfig.h"
#include "core/common/QtPrinters.h"
#include "guard/DailyUsageTargetConfig.h"
#include "guard/LegacyActionConfig.h"
#include "storage/JsonSetting.h"

#include <gtest/gtest.h>
#include <optional>

namespace qv {
namespace {

// What the daily target's settings come to: when the warnings and the block fall due.
struct DailyShape {
    bool enabled;
    bool warn;
    int firstWarnMin; // WarnAfterMin as read
    int repeatMin;
    bool block;
    int blockMin;
};

DailyShape ShapeOf(const DailyUsageTargetConfig& config)
{
    const GroupConfig& c = config.WarnRestrict;
    return { config.Enabled, c.WarnEnabled, c.WarnAfterMin(), c.WarnRepeatMin(), c.RestrictEnabled,
        c.RestrictAfterMinutes };
}

void ExpectShape(const char* text, const DailyShape& expected)
{
    const DailyShape actual = ShapeOf(DailyUsageTargetConfig::FromJson(QString::fromUtf8(text)));
    EXPECT_EQ(actual.enabled, expected.enabled) << text;
    EXPECT_EQ(actual.warn, expected.warn) << text;
    EXPECT_EQ(actual.firstWarnMin, expected.firstWarnMin) << text;
    EXPECT_EQ(actual.repeatMin, expected.repeatMin) << text;
    EXPECT_EQ(actual.block, expected.block) << text;
    EXPECT_EQ(actual.blockMin, expected.blockMin) << text;
}

TEST(DailyUsageTargetConfig, StarterAndCurrentFormsReadAsStored)
{
    const DailyShape starter { false, true, 240, 10, true, 360 };
    ExpectShape("", starter);
    ExpectShape("null", starter);
    ExpectShape("{}", starter);
    ExpectShape("{not json", starter);

    DailyUsageTargetConfig config;
    config.Enabled = true;
    config.WarnRestrict.SetWarnAfterMin(100);
    config.WarnRestrict.RestrictAfterMinutes = 200;
    const DailyUsageTargetConfig back = DailyUsageTargetConfig::FromJson(config.ToJson());
    EXPECT_EQ(back, config) << "today's form is not folded";
    EXPECT_EQ(back.ToJson(), config.ToJson());
}

TEST(DailyUsageTargetConfig, OlderFormsFoldIntoTodaysRecord)
{
    struct Case {
        const char* text;
        DailyShape expected;
    };
    const Case cases[] = {
        // The legacy action form with a target: warn at the target, block FlexiMin later.
        { R"({"enabled":true,"action":"Flexi","flexiMin":30,"targetMin":120})", { true, true, 120, 120, true, 150 } },
        // Restrict without a target: the old default target of 240 minutes.
        { R"({"enabled":true,"action":"Restrict"})", { true, false, 240, 240, true, 240 } },
        { R"({"action":"Warn","targetMin":90})", { false, true, 90, 90, false, 90 } },
        // The action is compared exactly.
        { R"({"action":"flexi","targetMin":60})", { false, true, 60, 60, true, 60 } },
        // A current object with the older anchor: block minutes counted from the target.
        { R"({"enabled":true,"targetMin":90,"warnRestrict":{"restrictEnabled":true,"restrictAfterMinutes":0,)"
          R"("restrictMinutes":15}})",
            { true, false, 90, 90, true, 105 } },
        { R"({"targetMin":60,"warnRestrict":{"warnEnabled":true,"warnRepeatMin":5,"restrictAfterMinutes":10}})",
            { false, true, 60, 60, false, 70 } },
        // A target of 0 leaves the repeat alone.
        { R"({"targetMin":0,"warnRestrict":{"warnRepeatMin":5,"restrictAfterMinutes":10}})",
            { false, false, 5, 5, false, 10 } },
        // A fractional target counts as 0, and then only an "action" makes the fold apply.
        { R"({"targetMin":1.5,"warnRestrict":{"warnRepeatMin":5,"restrictAfterMinutes":10,"restrictMinutes":3}})",
            { false, false, 5, 5, false, 10 } },
        { R"({"action":"Restrict","targetMin":1.5})", { false, false, 60, 60, true, 0 } },
        // A target of the wrong kind is skipped: the legacy default of 240 applies with "action".
        { R"({"action":"Restrict","targetMin":"90"})", { false, false, 240, 240, true, 240 } },
        // "restrictMinutes" of another kind adds nothing; an explicit warnAfterMin stays.
        { R"({"targetMin":30,"warnRestrict":{"warnAfterMin":20,"restrictAfterMinutes":1,"restrictMinutes":"x"}})",
            { false, false, 20, 30, false, 31 } },
    };
    for (const Case& c : cases) {
        ExpectShape(c.text, c.expected);
    }
}

TEST(DailyUsageTargetConfig, LegacyMembersBecomeTheWarningSettings)
{
    const DailyUsageTargetConfig config = DailyUsageTargetConfig::FromJson(
        QStringLiteral(R"({"enabled":true,"action":"Flexi","flexiMin":20,"warnStyle":"fullscreen","warnStaySec":45,)"
                       R"("sentenceEnabled":true,"snooze":{"enabled":true,"minutes":9,"max":2}})"));
    const GroupConfig& c = config.WarnRestrict;
    EXPECT_EQ(c.WarnStyle, WarnStyle::FullScreen);
    EXPECT_EQ(c.WarnStaySec, 45);
    EXPECT_TRUE(c.WarnRequireSentence);
    EXPECT_EQ(c.WarnSnooze, SnoozeConfig(true, 5, 2));
    EXPECT_EQ(c.RestrictAfterMinutes, 240 + 20);
    EXPECT_EQ(c.RestrictSnooze, SnoozeConfig()) << "the block snooze keeps the plain default";

    const GroupConfig noSnooze = LegacyActionConfig {}.ToWarnRestrict();
    EXPECT_EQ(noSnooze.WarnSnooze, SnoozeConfig()) << "absent: a default snooze, not enabled";
    EXPECT_TRUE(noSnooze.WarnEnabled);
    EXPECT_FALSE(noSnooze.RestrictEnabled);
    EXPECT_EQ(noSnooze.WarnRepeatMin(), 60);
}

TEST(DailyUsageTargetConfig, ALegacyMemberOfTheWrongKindGivesTheDefaults)
{
    for (const char* text : { R"({"enabled":true,"action":"Flexi","flexiMin":"30"})", R"({"enabled":true,"action":7})",
             R"({"enabled":true,"action":"Warn","snooze":5})" }) {
        EXPECT_EQ(DailyUsageTargetConfig::FromJson(QString::fromUtf8(text)), DailyUsageTargetConfig()) << text;
    }
}

TEST(SessionAlertConfig, LimitAndFitting)
{
    SessionAlertConfig lane;
    lane.ThresholdMin = 20;
    EXPECT_EQ(lane.LimitSec(), 0) << "off";
    lane.Enabled = true;
    EXPECT_EQ(lane.LimitSec(), 1200);

    struct Case {
        int thresholdMin;
        int stay;
        int idleSec;
        WarnStyle style;
        int repeat;
        int staySec;
    };
    const Case cases[] = {
        { 15, 60, 120, WarnStyle::Toast, 15, 120 },
        { 1, 60, 120, WarnStyle::Toast, 2, 120 }, // never sooner than the idle threshold
        { 30, 60, 120, WarnStyle::FullScreen, 30, 120 }, // a break page stays at least the idle time
        { 30, 300, 10, WarnStyle::FullScreen, 30, 300 },
        { 0, 60, 10, WarnStyle::Toast, 1, 60 },
    };
    for (const Case& c : cases) {
        SessionAlertConfig fitted;
        fitted.ThresholdMin = c.thresholdMin;
        fitted.Warning = GroupConfig(); // warning off, full screen, no reminders needed
        fitted.Warning.WarnRemindAgain = false;
        fitted.Warning.WarnStaySec = c.stay;
        fitted.Fit(c.idleSec, c.style);
        EXPECT_TRUE(fitted.Warning.WarnEnabled);
        EXPECT_TRUE(fitted.Warning.WarnRemindAgain);
        EXPECT_EQ(fitted.Warning.WarnStyle, c.style);
        EXPECT_EQ(fitted.Warning.WarnRepeatMin(), c.repeat) << c.thresholdMin;
        EXPECT_EQ(fitted.Warning.WarnStaySec, c.staySec) << c.thresholdMin;
    }

    ContinuousUseConfig config;
    EXPECT_FALSE(config.Enabled());
    config.FullScreen.Enabled = true;
    EXPECT_TRUE(config.Enabled());
    config.Fit(120);
    EXPECT_EQ(config.Nudge.Warning.WarnStyle, WarnStyle::Toast);
    EXPECT_EQ(config.FullScreen.Warning.WarnStyle, WarnStyle::FullScreen);
}

} // namespace
} // namespace qv

#include "guard/GroupConfig.h"

#include "storage/JsonSetting.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(GroupConfig, Defaults)
{
    const GroupConfig config;
    EXPECT_FALSE(config.WarnEnabled);
    EXPECT_EQ(config.WarnRepeatMin(), 30);
    EXPECT_TRUE(config.WarnRemindAgain);
    EXPECT_FALSE(config.HasWarnAfterMin());
    EXPECT_EQ(config.WarnAfterMin(), 30);
    EXPECT_EQ(config.WarnStyle, WarnStyle::FullScreen);
    EXPECT_EQ(config.WarnStaySec, 60);
    EXPECT_EQ(config.WarnSnooze, SnoozeConfig(true, 5, 1));
    EXPECT_FALSE(config.WarnRequireSentence);
    EXPECT_FALSE(config.RestrictEnabled);
    EXPECT_EQ(config.RestrictAfterMinutes, 0);
    EXPECT_EQ(config.RestrictSnooze, SnoozeConfig(false, 5, 1));
    EXPECT_EQ(config.TargetMinutes(), std::nullopt);
}

TEST(GroupConfig, EmptyObjectGivesExactlyTheDefaults)
{
    const GroupConfig config = GroupConfig::FromJson(u8("{}"));
    EXPECT_EQ(config, GroupConfig());
    EXPECT_EQ(config.WarnAfterMin(), 30);
}

TEST(GroupConfig, WarnRepeatMinAtLeastOne)
{
    GroupConfig config;
    for (const auto& [given, stored] : { std::pair { 0, 1 }, { -7, 1 }, { 1, 1 }, { 2, 2 }, { 90, 90 } }) {
        config.SetWarnRepeatMin(given);
        EXPECT_EQ(config.WarnRepeatMin(), stored) << given;
    }
}

TEST(GroupConfig, WarnAfterMinReadsTheRepeatUntilAssigned)
{
    GroupConfig config;
    config.SetWarnRepeatMin(12);
    EXPECT_EQ(config.WarnAfterMin(), 12);
    config.SetWarnAfterMin(0);
    EXPECT_TRUE(config.HasWarnAfterMin());
    EXPECT_EQ(config.WarnAfterMin(), 0);
    config.SetWarnRepeatMin(40);
    EXPECT_EQ(config.WarnAfterMin(), 0);
}

TEST(GroupConfig, TargetMinutes)
{
    GroupConfig config;
    config.WarnEnabled = true;
    config.SetWarnRepeatMin(20);
    EXPECT_EQ(config.TargetMinutes(), 20);
    config.SetWarnAfterMin(0);
    EXPECT_EQ(config.TargetMinutes(), std::nullopt); // a stored 0 reads as 0, and restrict is off
    config.RestrictEnabled = true;
    config.RestrictAfterMinutes = 45;
    EXPECT_EQ(config.TargetMinutes(), 45);
    config.RestrictAfterMinutes = 0;
    config.SetWarnAfterMin(15);
    EXPECT_EQ(config.TargetMinutes(), 15);
    config.WarnEnabled = false;
    EXPECT_EQ(config.TargetMinutes(), std::nullopt);
}

TEST(GroupConfig, LegacyKeysAreFoldedIn)
{
    const GroupConfig config
        = GroupConfig::FromJson(u8(R"({"warnSnoozeEnabled": false, "restrictMinutes": 45, "warnStayEnabled": false})"));
    EXPECT_FALSE(config.WarnSnooze.Enabled);
    EXPECT_EQ(config.WarnSnooze.Minutes(), 5);
    EXPECT_EQ(config.RestrictAfterMinutes, 45);
    EXPECT_EQ(config.WarnStaySec, 0);
}

TEST(GroupConfig, CurrentSnoozeKeyWinsOverTheOldOne)
{
    const GroupConfig config
        = GroupConfig::FromJson(u8(R"({"warnSnooze":{"enabled":true,"minutes":2,"max":2},"warnSnoozeEnabled":false})"));
    EXPECT_EQ(config.WarnSnooze, SnoozeConfig(true, 2, 2));
    const GroupConfig nullSnooze = GroupConfig::FromJson(u8(R"({"warnSnooze":null,"warnSnoozeEnabled":true})"));
    EXPECT_FALSE(nullSnooze.WarnSnooze.Enabled);
}

TEST(GroupConfig, LegacyRestrictMinutesAddsToTheCurrentValue)
{
    EXPECT_EQ(
        GroupConfig::FromJson(u8(R"({"restrictAfterMinutes":10,"restrictMinutes":45})")).RestrictAfterMinutes, 55);
    EXPECT_EQ(GroupConfig::FromJson(u8(R"({"restrictMinutes":-5})")).RestrictAfterMinutes, -5);
}

TEST(GroupConfig, LegacyValuesOfOtherKindsChangeNothing)
{
    const char* const texts[] = {
        R"({"restrictMinutes":"45"})",
        R"({"restrictMinutes":4.5})",
        R"({"restrictMinutes":45.0})",
        R"({"restrictMinutes":null})",
        R"({"restrictMinutes":2147483648})",
        R"({"restrictMinutes":[45]})",
        R"({"warnStayEnabled":true})",
        R"({"warnStayEnabled":"false"})",
        R"({"warnStayEnabled":0})",
        R"({"warnSnoozeEnabled":"false"})",
        R"({"warnSnoozeEnabled":0})",
        R"({"warnSnoozeEnabled":null})",
        R"({"warnSnoozeEnabled":true})",
    };
    for (const char* text : texts) {
        EXPECT_EQ(GroupConfig::FromJson(u8(text)), GroupConfig()) << text;
    }
}

TEST(GroupConfig, UnreadableTextSkipsTheLegacyStep)
{
    for (const char* text : { "", "  ", "null", "{", R"({"warnEnabled":"yes","restrictMinutes":45})", "[45]" }) {
        EXPECT_EQ(GroupConfig::FromJson(u8(text)), GroupConfig()) << text;
    }
    EXPECT_EQ(GroupConfig::FromJson(QString()), GroupConfig());
}

TEST(GroupConfig, LegacyKeysAloneAreSkippedByThePlainDecoder)
{
    const GroupConfig config = JsonSetting::Read<GroupConfig>(u8(R"({"restrictMinutes":45,"warnStayEnabled":false})"));
    EXPECT_EQ(config, GroupConfig());
}

TEST(GroupConfig, StarterWarning)
{
    const GroupConfig config = GroupConfig::WithStarterWarning();
    GroupConfig expected;
    expected.WarnEnabled = true;
    expected.SetWarnRepeatMin(60);
    expected.WarnStyle = WarnStyle::Toast;
    EXPECT_EQ(config, expected);
    EXPECT_FALSE(config.HasWarnAfterMin());
    EXPECT_TRUE(config.WarnSnooze.Enabled);
}

TEST(GroupConfig, StarterRule)
{
    const GroupConfig config = GroupConfig::WithStarterRule();
    EXPECT_TRUE(config.WarnEnabled);
    EXPECT_EQ(config.WarnAfterMin(), 25);
    EXPECT_TRUE(config.HasWarnAfterMin());
    EXPECT_EQ(config.WarnRepeatMin(), 15);
    EXPECT_EQ(config.WarnStyle, WarnStyle::Toast);
    EXPECT_EQ(config.WarnSnooze, SnoozeConfig());
    EXPECT_EQ(config.RestrictAfterMinutes, 30);
    EXPECT_FALSE(config.RestrictEnabled);
    EXPECT_TRUE(config.WarnRemindAgain);
    EXPECT_EQ(config.WarnStaySec, 60);
    EXPECT_EQ(config.RestrictSnooze, SnoozeConfig());
}

TEST(GroupConfig, FitRepeat)
{
    struct Case {
        int repeat;
        int seconds;
        std::optional<int> cap;
        int expected;
    };
    const Case cases[] = {
        { 1, 120, 60, 2 },
        { 30, 120, 10, 10 },
        { 30, 600, 5, 10 }, // the floor beats the cap
        { 30, 0, std::nullopt, 30 },
        { 30, 61, std::nullopt, 30 },
        { 1, 61, std::nullopt, 2 },
        { 5, 0, 0, 1 },
        { 5, -300, -4, 1 },
        { 30, 120, std::nullopt, 30 },
    };
    for (const auto& c : cases) {
        GroupConfig config;
        config.SetWarnRepeatMin(c.repeat);
        config.FitRepeat(c.seconds, c.cap);
        EXPECT_EQ(config.WarnRepeatMin(), c.expected) << c.repeat << " " << c.seconds;
    }
}

} // namespace
} // namespace qv

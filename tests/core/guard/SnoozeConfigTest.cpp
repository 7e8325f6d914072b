#include "guard/SnoozeConfig.h"

#include "storage/JsonReader.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace qv {
namespace {

TEST(SnoozeConfig, Defaults)
{
    const SnoozeConfig config;
    EXPECT_FALSE(config.Enabled);
    EXPECT_EQ(config.Minutes(), 5);
    EXPECT_EQ(config.Max(), 1);
}

TEST(SnoozeConfig, ClampsWhenSet)
{
    SnoozeConfig config;
    const std::pair<int, int> minutes[] = { { 9, 5 }, { 5, 5 }, { 3, 3 }, { 1, 1 }, { 0, 1 }, { -2, 1 } };
    for (const auto& [given, stored] : minutes) {
        config.SetMinutes(given);
        EXPECT_EQ(config.Minutes(), stored) << given;
    }
    const std::pair<int, int> max[] = { { 0, 1 }, { -1, 1 }, { 1, 1 }, { 2, 2 }, { 3, 2 } };
    for (const auto& [given, stored] : max) {
        config.SetMax(given);
        EXPECT_EQ(config.Max(), stored) << given;
    }
    EXPECT_EQ(SnoozeConfig(true, 9, 0), SnoozeConfig(true, 5, 1));
}

TEST(SnoozeConfig, CloneIsAnEqualSeparateValue)
{
    SnoozeConfig config(true, 3, 2);
    SnoozeConfig copy = config.Clone();
    EXPECT_EQ(copy, config);
    copy.SetMinutes(1);
    EXPECT_EQ(config.Minutes(), 3);
}

void readLegacy(SnoozeConfig& config, const char* json, const char16_t* currentKey = u"warnSnooze")
{
    JsonReader reader(QString::fromUtf8(json));
    SnoozeConfig::ReadLegacy(config, reader, currentKey, u"warnSnoozeEnabled");
    EXPECT_EQ(reader.peek(), JsonReader::Kind::End);
}

TEST(SnoozeConfig, ReadLegacy)
{
    SnoozeConfig config(true, 4, 2);
    readLegacy(config, R"({"warnSnoozeEnabled":false})");
    EXPECT_FALSE(config.Enabled);
    EXPECT_EQ(config.Minutes(), 4);
    readLegacy(config, R"({"warnSnoozeEnabled":true,"other":[1]})");
    EXPECT_TRUE(config.Enabled);

    for (const char* unchanged : { R"({"warnSnooze":{},"warnSnoozeEnabled":false})", R"({"warnSnoozeEnabled":"false"})",
             R"({"warnSnoozeEnabled":null})", R"([{"warnSnoozeEnabled":false}])", R"(false)", R"({})" }) {
        SnoozeConfig same(true, 4, 2);
        readLegacy(same, unchanged);
        EXPECT_TRUE(same.Enabled) << unchanged;
    }
}

TEST(SnoozeConfig, ReadLegacyNeedsTheCurrentKey)
{
    SnoozeConfig config;
    JsonReader reader(QStringLiteral("{}"));
    EXPECT_THROW(SnoozeConfig::ReadLegacy(config, reader, u"", u"warnSnoozeEnabled"), std::invalid_argument);
}

} // namespace
} // namespace qv

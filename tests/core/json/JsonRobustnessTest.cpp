#include "JsonTestSupport.h"

#include <string>

namespace qv {
namespace {

using testing::encode;
using testing::u8;

constexpr int kDepth = 100000;

QString repeated(const char* piece, int count)
{
    return QString::fromLatin1(piece).repeated(count);
}

TEST(JsonRobustness, DeeplyNestedUnclosedArraysGiveDefaults)
{
    const QString text = repeated("[", kDepth);
    EXPECT_EQ(JsonSetting::Read<GroupConfig>(text), GroupConfig());
    EXPECT_EQ(GroupConfig::FromJson(text), GroupConfig());
    EXPECT_EQ(JsonSetting::Read<QStringList>(text), QStringList());
}

TEST(JsonRobustness, DeeplyNestedClosedValueWhereARecordBelongsGivesDefaults)
{
    const QString text = repeated("[", kDepth) + repeated("]", kDepth);
    EXPECT_EQ(JsonSetting::Read<BlockScreenConfig>(text), BlockScreenConfig());
    const QString lists = u8(R"({"items":)") + repeated("[", kDepth) + repeated("]", kDepth) + u8("}");
    EXPECT_EQ(JsonSetting::Read<ExclusionList>(lists), ExclusionList());
    // Below "warnSnooze" the nested objects are unknown members of the snooze record: skipped.
    const QString objects = repeated(R"({"warnSnooze":)", kDepth) + u8("{}") + repeated("}", kDepth);
    GroupConfig expected;
    expected.WarnSnooze = SnoozeConfig();
    EXPECT_EQ(JsonSetting::Read<GroupConfig>(objects), expected);
}

TEST(JsonRobustness, DeeplyNestedUnknownMemberIsSkipped)
{
    const QString deep = repeated("[", kDepth) + repeated("]", kDepth);
    const QString text = u8(R"({"junk":)") + deep + u8(R"(,"warnEnabled":true,"restrictMinutes":5,"deeper":)")
        + repeated(R"({"a":)", kDepth) + u8("1") + repeated("}", kDepth) + u8("}");
    const GroupConfig config = GroupConfig::FromJson(text);
    EXPECT_TRUE(config.WarnEnabled);
    EXPECT_EQ(config.RestrictAfterMinutes, 5);
}

TEST(JsonRobustness, DeeplyNestedInsideAListOfRecords)
{
    const QString text
        = u8(R"([{"text":"a","done":true,"x":)") + repeated("[", kDepth) + repeated("]", kDepth) + u8("}]");
    const auto todos = JsonSetting::Read<QList<TodoItem>>(text);
    ASSERT_EQ(todos.size(), 1);
    EXPECT_TRUE(todos.first().Done);
}

TEST(JsonRobustness, HugeTexts)
{
    // A several-megabyte text value reads as it is.
    const QString big = repeated("x", 4 * 1024 * 1024);
    const auto block = JsonSetting::Read<BlockScreenConfig>(u8(R"({"imageFolder":")") + big + u8(R"("})"));
    EXPECT_EQ(block.ImageFolder.size(), big.size());

    // Several megabytes of numbers in an unknown member are skipped.
    const QString numbers = u8(R"({"junk":[)") + repeated("1,", 1024 * 1024) + u8(R"(1],"showTime":false})");
    EXPECT_FALSE(JsonSetting::Read<BlockScreenConfig>(numbers).ShowTime);

    // The same without its end is malformed: the defaults.
    EXPECT_EQ(JsonSetting::Read<BlockScreenConfig>(numbers.left(numbers.size() - 1)), BlockScreenConfig());

    // Several megabytes of garbage.
    EXPECT_EQ(JsonSetting::Read<GroupConfig>(repeated("}{", 2 * 1024 * 1024)), GroupConfig());
    EXPECT_EQ(JsonSetting::Read<ExclusionList>(repeated("\"", 4 * 1024 * 1024)), ExclusionList());
}

TEST(JsonRobustness, ManyDistinctKeys)
{
    QString text = u8("{");
    constexpr int count = 100000;
    for (int i = 0; i < count; ++i) {
        text += u8("\"k") + QString::number(i) + u8("\":") + QString::number(i % 3) + u8(",");
    }
    text += u8(R"("last":1})");
    const auto counts = JsonSetting::Read<SnoozeCounts>(text);
    EXPECT_EQ(counts.size(), count + 1);
    EXPECT_EQ(counts.value(QStringLiteral("k99999")), 99999 % 3);
    EXPECT_EQ(encode(counts), text);

    // The same keys as unknown members of a record.
    EXPECT_EQ(JsonSetting::Read<TodoItem>(text), TodoItem());
    EXPECT_EQ(GroupConfig::FromJson(text), GroupConfig());
}

TEST(JsonRobustness, ArbitraryBytesNeverThrow)
{
    // Every short mutation of a valid text: no throw, no crash, and either the defaults or a record.
    const std::string valid = R"({"warnEnabled":true,"warnSnooze":{"minutes":3},"restrictMinutes":4,"x":[1,"a",null]})";
    const char replacements[]
        = { '{', '}', '[', ']', '"', ',', ':', '\\', '/', '*', '1', '.', 'e', '-', 'n', ' ', '\0', '\x7F' };
    for (std::size_t i = 0; i < valid.size(); ++i) {
        for (const char r : replacements) {
            std::string text = valid;
            text[i] = r;
            EXPECT_NO_THROW(GroupConfig::FromJson(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
            EXPECT_NO_THROW(
                JsonSetting::Read<AlarmList>(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
        }
        EXPECT_NO_THROW(GroupConfig::FromJson(QString::fromUtf8(valid.substr(0, i))));
    }
}

} // namespace
} // namespace qv

#include "JsonTestSupport.h"
#include "guard/GuardGroup.h"

#include <QPoint>

namespace qv {
namespace {

using testing::encode;
using testing::read;
using testing::u8;

const char* const kDefaultSnooze = R"({"enabled":false,"minutes":5,"max":1})";

const char* const kDefaultGroupConfig
    = R"({"warnEnabled":false,"warnRepeatMin":30,"warnRemindAgain":true,"warnAfterMin":30,"warnStyle":"FullScreen",)"
      R"("warnStaySec":60,"warnSnooze":{"enabled":true,"minutes":5,"max":1},"warnRequireSentence":false,)"
      R"("restrictEnabled":false,"restrictAfterMinutes":0,"restrictSnooze":{"enabled":false,"minutes":5,"max":1}})";

const char* const kStarterWarning
    = R"({"warnEnabled":true,"warnRepeatMin":60,"warnRemindAgain":true,"warnAfterMin":60,"warnStyle":"Toast",)"
      R"("warnStaySec":60,"warnSnooze":{"enabled":false,"minutes":5,"max":1},"warnRequireSentence":false,)"
      R"("restrictEnabled":false,"restrictAfterMinutes":0,"restrictSnooze":{"enabled":false,"minutes":5,"max":1}})";

const char* const kDefaultBlockScreen
    = R"({"showTime":true,"showProgressBar":true,"showImage":true,"imageFolder":"","imageFolders":[],)"
      R"("useBuiltInImages":true,"showQuote":true,"showTodos":true,"showGoals":true,"showReason":true})";

const char* const kAllDays = R"(["Sunday","Monday","Tuesday","Wednesday","Thursday","Friday","Saturday"])";

// ---- The texts of the defaults, character for character ----

TEST(JsonRecords, DefaultSnoozeConfigText)
{
    EXPECT_EQ(encode(SnoozeConfig()), u8(kDefaultSnooze));
}

TEST(JsonRecords, DefaultGroupConfigText)
{
    EXPECT_EQ(encode(GroupConfig()), u8(kDefaultGroupConfig));
}

TEST(JsonRecords, EmptyBlockScreenObjectIsWrittenBackWithAllTenMembers)
{
    const auto config = read<BlockScreenConfig>("{}");
    EXPECT_EQ(config, BlockScreenConfig());
    EXPECT_EQ(encode(config), u8(kDefaultBlockScreen));
}

TEST(JsonRecords, AppExclusionText)
{
    EXPECT_EQ(encode(ExcludedItem { MatchType::AppExact, QStringLiteral("Zoom.exe") }),
        u8(R"({"matchType":"AppExact","pattern":"Zoom.exe"})"));
}

TEST(JsonRecords, NewAlarmDaysAreTheSevenDayNames)
{
    EXPECT_EQ(encode(AlarmConfig().Days), u8(kAllDays));
}

TEST(JsonRecords, DefaultAlarmText)
{
    AlarmConfig alarm;
    alarm.Id = QStringLiteral("0123456789abcdef0123456789abcdef");
    const QString expected = u8(R"({"id":"0123456789abcdef0123456789abcdef","enabled":true,"message":"",)"
                                R"("time":"22:00:00","endTime":null,"repeat":false,"days":)")
        + u8(kAllDays)
        + u8(
            R"(,"onceOn":null,"remindAgain":false,"warnRestrict":{"warnEnabled":true,"warnRepeatMin":10,)"
            R"("warnRemindAgain":true,"warnAfterMin":10,"warnStyle":"Toast","warnStaySec":60,)"
            R"("warnSnooze":{"enabled":false,"minutes":5,"max":1},"warnRequireSentence":false,)"
            R"("restrictEnabled":false,"restrictAfterMinutes":0,"restrictSnooze":{"enabled":false,"minutes":5,"max":1}}})");
    EXPECT_EQ(encode(alarm), expected);
}

TEST(JsonRecords, NewAlarmIdIs32LowerCaseHexDigitsAndFreshEachTime)
{
    const AlarmConfig a;
    const AlarmConfig b;
    EXPECT_EQ(a.Id.size(), 32);
    for (const QChar c : a.Id) {
        EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')) << a.Id.toStdString();
    }
    EXPECT_NE(a.Id, b.Id);
}

TEST(JsonRecords, DefaultContinuousUseText)
{
    const QString expected = u8(R"({"nudge":{"enabled":false,"thresholdMin":15,"warning":)") + u8(kStarterWarning)
        + u8(R"(},"fullScreen":{"enabled":false,"thresholdMin":30,"warning":)") + u8(kStarterWarning) + u8("}}");
    EXPECT_EQ(encode(ContinuousUseConfig()), expected);
}

TEST(JsonRecords, DefaultDailyTargetText)
{
    EXPECT_EQ(encode(DailyUsageTargetConfig()),
        u8(R"({"enabled":false,"warnRestrict":{"warnEnabled":true,"warnRepeatMin":10,"warnRemindAgain":true,)"
           R"("warnAfterMin":240,"warnStyle":"Toast","warnStaySec":60,"warnSnooze":{"enabled":false,"minutes":5,"max":1},)"
           R"("warnRequireSentence":false,"restrictEnabled":true,"restrictAfterMinutes":360,)"
           R"("restrictSnooze":{"enabled":false,"minutes":5,"max":1}}})"));
}

TEST(JsonRecords, LegacyActionConfigDefaults)
{
    EXPECT_EQ(encode(LegacyActionConfig()),
        u8(R"({"action":"Warn","flexiMin":30,"warnStyle":"Toast","warnStaySec":60,"sentenceEnabled":false,"snooze":null})"));
}

TEST(JsonRecords, OtherDefaultTexts)
{
    EXPECT_EQ(encode(ManualBlockConfig()),
        u8(R"({"showTodos":true,"showGoals":true,"showQuote":true,"blockMinutes":5,"sentenceEnabled":false,)"
           R"("keyboardShortcut":""})"));
    EXPECT_EQ(encode(TodoItem()), u8(R"({"text":"","done":false})"));
    EXPECT_EQ(encode(AlarmList()), u8(R"({"alarms":[]})"));
    EXPECT_EQ(encode(ExclusionList { ExclusionList::DefaultItems(Platform::Windows) }),
        u8(R"({"items":[{"matchType":"Website","pattern":"meet.google.com"},{"matchType":"Website","pattern":"zoom.us"},)"
           R"({"matchType":"Website","pattern":"teams.microsoft.com"},{"matchType":"Website","pattern":"slack.com"},)"
           R"({"matchType":"AppExact","pattern":"Zoom.exe"},{"matchType":"AppExact","pattern":"ms-teams.exe"},)"
           R"({"matchType":"AppExact","pattern":"Teams.exe"},{"matchType":"AppExact","pattern":"slack.exe"}]})"));
    // On Linux the Linux names of the same programs follow.
    EXPECT_EQ(encode(ExclusionList()),
        u8(R"({"items":[{"matchType":"Website","pattern":"meet.google.com"},{"matchType":"Website","pattern":"zoom.us"},)"
           R"({"matchType":"Website","pattern":"teams.microsoft.com"},{"matchType":"Website","pattern":"slack.com"},)"
           R"({"matchType":"AppExact","pattern":"Zoom.exe"},{"matchType":"AppExact","pattern":"ms-teams.exe"},)"
           R"({"matchType":"AppExact","pattern":"Teams.exe"},{"matchType":"AppExact","pattern":"slack.exe"},)"
           R"({"matchType":"AppExact","pattern":"zoom"},{"matchType":"AppExact","pattern":"teams"},)"
           R"({"matchType":"AppExact","pattern":"teams-for-linux"},{"matchType":"AppExact","pattern":"slack"}]})"));
    EXPECT_EQ(encode(QList<TodoItem> { { QStringLiteral("a"), true } }), u8(R"([{"text":"a","done":true}])"));
    EXPECT_EQ(encode(QStringList { QStringLiteral("x"), QString(), QStringLiteral("") }), u8(R"(["x",null,""])"));
    SnoozeCounts counts;
    counts.set(QStringLiteral("rule.7.warn"), 2);
    counts.set(QStringLiteral("daily.block"), 1);
    counts.set(QStringLiteral("Alarm.X+"), 0);
    EXPECT_EQ(encode(counts), u8(R"({"rule.7.warn":2,"daily.block":1,"Alarm.X\u002B":0})"));
}

TEST(JsonRecords, PlainValueTypes)
{
    EXPECT_EQ(encode(true), u8("true"));
    EXPECT_EQ(encode(-42), u8("-42"));
    EXPECT_EQ(encode(QString()), u8("null"));
    EXPECT_EQ(encode(QTime(7, 5)), u8(R"("07:05:00")"));
    EXPECT_EQ(encode(QTime(23, 59, 59, 250)), u8(R"("23:59:59.2500000")"));
    EXPECT_EQ(encode(std::optional<QTime>()), u8("null"));
    EXPECT_EQ(encode(QDate(2026, 3, 1)), u8(R"("2026-03-01")"));
    EXPECT_EQ(encode(std::optional<QDate>(QDate(987, 12, 31))), u8(R"("0987-12-31")"));
    EXPECT_EQ(encode(DayOfWeek::Saturday), u8(R"("Saturday")"));
    EXPECT_EQ(encode(WarnStyle::Toast), u8(R"("Toast")"));
    EXPECT_EQ(encode(MatchType::TitleRegex), u8(R"("TitleRegex")"));
    EXPECT_EQ(read<std::optional<QTime>>(R"("7:05")"), QTime(7, 5));
    EXPECT_EQ(read<std::optional<QDate>>("null"), std::nullopt);
    EXPECT_EQ(read<int>("12"), 12);
    EXPECT_EQ(read<int>("1.5"), 0);
    EXPECT_EQ(read<QList<DayOfWeek>>(R"(["friday",0])"), (QList<DayOfWeek> { DayOfWeek::Friday, DayOfWeek::Sunday }));
}

// ---- Round trips ----

// Decoding an encoded record gives back every member; only a GroupConfig's unassigned WarnAfterMin comes
// back assigned (with the same reading), so such values compare equal from their second trip on.
template <class T> void expectRoundTrip(const T& value, bool fixesWarnAfterMin = false)
{
    const QString text = encode(value);
    const T back = JsonSetting::Read<T>(text);
    EXPECT_EQ(encode(back), text);
    if (fixesWarnAfterMin) {
        EXPECT_NE(back, value) << text.toStdString();
        EXPECT_EQ(JsonSetting::Read<T>(encode(back)), back) << text.toStdString();
    } else {
        EXPECT_EQ(back, value) << text.toStdString();
    }
}

GroupConfig sampleGroupConfig()
{
    GroupConfig config;
    config.WarnEnabled = true;
    config.SetWarnRepeatMin(7);
    config.WarnRemindAgain = false;
    config.SetWarnAfterMin(0);
    config.WarnStyle = WarnStyle::Toast;
    config.WarnStaySec = 0;
    config.WarnSnooze = SnoozeConfig(false, 3, 2);
    config.WarnRequireSentence = true;
    config.RestrictEnabled = true;
    config.RestrictAfterMinutes = -20;
    config.RestrictSnooze = SnoozeConfig(true, 1, 2);
    return config;
}

TEST(JsonRecords, RoundTripsOfEveryRecord)
{
    expectRoundTrip(SnoozeConfig(true, 2, 2));
    expectRoundTrip(sampleGroupConfig());

    SessionAlertConfig lane;
    lane.Enabled = true;
    lane.ThresholdMin = 45;
    lane.Warning = sampleGroupConfig();
    expectRoundTrip(lane);
    ContinuousUseConfig continuous;
    continuous.FullScreen = lane;
    continuous.Nudge.Enabled = true;
    expectRoundTrip(continuous, true);
    continuous.Nudge.Warning.SetWarnAfterMin(60);
    expectRoundTrip(continuous);

    DailyUsageTargetConfig daily;
    daily.Enabled = true;
    daily.WarnRestrict = sampleGroupConfig();
    expectRoundTrip(daily);

    LegacyActionConfig legacy;
    legacy.Action = QStringLiteral("Flexi");
    legacy.FlexiMin = 90;
    legacy.WarnStyle = WarnStyle::FullScreen;
    legacy.Snooze = SnoozeConfig(true, 4, 2);
    expectRoundTrip(legacy);

    AlarmConfig alarm;
    alarm.Enabled = false;
    alarm.Message = u8("Bed <now> & \"sleep\" 😴\n");
    alarm.Time = QTime(4, 30, 15, 120);
    alarm.EndTime = QTime(6, 0);
    alarm.Repeat = true;
    alarm.Days = { DayOfWeek::Monday, DayOfWeek::Friday };
    alarm.OnceOn = QDate(2026, 2, 28);
    alarm.RemindAgain = true;
    alarm.WarnRestrict = sampleGroupConfig();
    // A stored alarm reads back either warning or blocking, its block starting at the ring.
    alarm.AfterRead();
    expectRoundTrip(alarm);
    AlarmList alarms;
    alarms.Alarms = { alarm, AlarmConfig() };
    expectRoundTrip(alarms, true);
    alarms.Alarms.removeLast();
    expectRoundTrip(alarms);

    ExclusionList exclusions;
    exclusions.Items = { { MatchType::TitleRegex, u8(R"(^\d+ (a|b)$)") }, { MatchType::Website, QString() } };
    expectRoundTrip(exclusions);
    expectRoundTrip(ExclusionList { {} });
    expectRoundTrip(ExclusionList());

    BlockScreenConfig block;
    block.ShowTime = false;
    block.ImageFolder = u8(R"(C:\Users\me\Pictures)");
    block.ImageFolders = { u8("/home/ü"), QString() };
    block.ShowReason = false;
    expectRoundTrip(block);

    ManualBlockConfig manual;
    manual.BlockMinutes = 480;
    manual.SentenceEnabled = true;
    manual.KeyboardShortcut = QStringLiteral("Ctrl+Shift+B");
    expectRoundTrip(manual);

    expectRoundTrip(QList<TodoItem> { { u8("call mum\t☎"), false }, { QStringLiteral(""), true } });
    expectRoundTrip(QStringList { u8("one"), u8("`two'"), u8("") });

    SnoozeCounts counts;
    counts.set(QStringLiteral("alarm.ab.block"), 1);
    counts.set(u8("rule.ß.warn"), 2);
    expectRoundTrip(counts);
}

TEST(JsonRecords, RoundTripOfEveryUtf16UnitAndPair)
{
    QString text;
    for (char16_t c = 0; c < 0xD800; ++c) {
        text.append(QChar(c));
    }
    for (char16_t c = 0xE000; c != 0; ++c) {
        text.append(QChar(c));
    }
    text += u8("𝄞😀");
    const QStringList list { text };
    EXPECT_EQ(JsonSetting::Read<QStringList>(encode(list)), list);
}

// ---- Falling back to the defaults ----

template <class T> void expectDefaults(const QString& text)
{
    EXPECT_EQ(encode(JsonSetting::Read<T>(text)), encode(T())) << "text: " << text.toStdString();
}

TEST(JsonRecords, BlankNullAndLiteralNullGiveDefaults)
{
    for (const QString& text : { QString(), QStringLiteral(""), QStringLiteral("   "), QStringLiteral("\r\n\t "),
             QStringLiteral("null"), QStringLiteral(" null\n") }) {
        expectDefaults<GroupConfig>(text);
        expectDefaults<BlockScreenConfig>(text);
        expectDefaults<ExclusionList>(text);
        expectDefaults<QStringList>(text);
        expectDefaults<SnoozeCounts>(text);
    }
}

TEST(JsonRecords, MalformedTextGivesDefaults)
{
    const char* const texts[] = {
        "{",
        "}",
        "{\"showTime\":}",
        "{\"showTime\" false}",
        "{'showTime':false}",
        "{showTime:false}",
        "{\"showTime\":False}",
        "{\"showTime\":false,}",
        "{\"imageFolders\":[\"a\",]}",
        "{\"showTime\":false} x",
        "{\"showTime\":false}{}",
        "{\"showTime\":false}/",
        "/* note */{\"showTime\":false}",
        "{\"showTime\":false /* note */}",
        "// note\n{\"showTime\":false}",
        "{\"showTime\":false}\n// note",
        "{\"imageFolder\":\"a\nb\"}",
        "{\"imageFolder\":\"\\x41\"}",
        "{\"imageFolder\":\"\\uD800\"}",
        "{\"showTime\":false",
        "{\"showTime\":NaN}",
        "[",
    };
    for (const char* text : texts) {
        expectDefaults<BlockScreenConfig>(u8(text));
    }
    expectDefaults<BlockScreenConfig>(QChar(0xFEFF) + u8(R"({"showTime":false})"));
}

TEST(JsonRecords, WrongKindAnywhereMakesTheWholeRecordDefault)
{
    const char* const blockTexts[] = {
        R"({"showImage":false,"showTime":"true"})",
        R"({"showImage":false,"showTime":1})",
        R"({"showImage":false,"showTime":null})",
        R"({"showImage":false,"imageFolder":5})",
        R"({"showImage":false,"imageFolder":{}})",
        R"({"showImage":false,"imageFolders":"x"})",
        R"({"showImage":false,"imageFolders":[1]})",
        R"({"showImage":false,"imageFolders":[["x"]]})",
        R"([])",
        R"(true)",
        R"(5)",
        R"("text")",
    };
    for (const char* text : blockTexts) {
        expectDefaults<BlockScreenConfig>(u8(text));
    }
    const char* const manualTexts[] = {
        R"({"showQuote":false,"blockMinutes":5.5})",
        R"({"showQuote":false,"blockMinutes":5.0})",
        R"({"showQuote":false,"blockMinutes":1e1})",
        R"({"showQuote":false,"blockMinutes":"5"})",
        R"({"showQuote":false,"blockMinutes":null})",
        R"({"showQuote":false,"blockMinutes":2147483648})",
        R"({"showQuote":false,"blockMinutes":-2147483649})",
        R"({"showQuote":false,"blockMinutes":18446744073709551616})",
        R"({"showQuote":false,"blockMinutes":true})",
    };
    for (const char* text : manualTexts) {
        expectDefaults<ManualBlockConfig>(u8(text));
    }
    const char* const deepTexts[] = {
        R"({"warnEnabled":true,"warnSnooze":{"minutes":"5"}})",
        R"({"warnEnabled":true,"restrictSnooze":{"enabled":1}})",
        R"({"warnEnabled":true,"warnStyle":"Loud"})",
        R"({"warnEnabled":true,"warnStyle":2})",
        R"({"warnEnabled":true,"warnStyle":-1})",
        R"({"warnEnabled":true,"warnStyle":null})",
        R"({"warnEnabled":true,"warnStyle":"0"})",
        R"({"warnEnabled":true,"warnSnooze":[]})",
        R"({"warnEnabled":true,"warnAfterMin":null})",
    };
    for (const char* text : deepTexts) {
        expectDefaults<GroupConfig>(u8(text));
    }
    expectDefaults<ContinuousUseConfig>(u8(R"({"nudge":{"enabled":true,"warning":{"warnSnooze":{"max":"2"}}}})"));
    expectDefaults<ContinuousUseConfig>(u8(R"({"nudge":{"enabled":true},"fullScreen":{"thresholdMin":1.5}})"));
    expectDefaults<ExclusionList>(u8(R"({"items":[{"matchType":"Website","pattern":"a.com"},{"matchType":"Web"}]})"));
    expectDefaults<ExclusionList>(u8(R"({"items":[{"matchType":"Website","pattern":"a.com"},{"matchType":5}]})"));
    expectDefaults<ExclusionList>(u8(R"({"items":[{"matchType":"Website","pattern":"a.com"},{"pattern":1}]})"));
    expectDefaults<QList<TodoItem>>(u8(R"([{"text":"a","done":true},{"text":"b","done":"no"}])"));
    expectDefaults<QStringList>(u8(R"(["a",1])"));
    expectDefaults<SnoozeCounts>(u8(R"({"a":1,"b":"2"})"));
    expectDefaults<SnoozeCounts>(u8(R"({"a":1,"b":null})"));
    expectDefaults<SnoozeCounts>(u8(R"({"a":1,"b":2.5})"));
    expectDefaults<SnoozeCounts>(u8(R"(["a"])"));
}

TEST(JsonRecords, WrongKindInAnAlarmMakesTheWholeListDefault)
{
    const char* const texts[] = {
        R"({"alarms":[{"message":"ok"},{"time":"25:00"}]})",
        R"({"alarms":[{"message":"ok"},{"time":null}]})",
        R"({"alarms":[{"message":"ok"},{"time":700}]})",
        R"({"alarms":[{"message":"ok"},{"endTime":"7"}]})",
        R"({"alarms":[{"message":"ok"},{"days":["Funday"]}]})",
        R"({"alarms":[{"message":"ok"},{"days":[7]}]})",
        R"({"alarms":[{"message":"ok"},{"days":[null]}]})",
        R"({"alarms":[{"message":"ok"},{"onceOn":"2026-2-1"}]})",
        R"({"alarms":[{"message":"ok"},{"onceOn":"2026-02-30"}]})",
        R"({"alarms":[{"message":"ok"},{"onceOn":"2026-02-01T00:00:00"}]})",
        R"({"alarms":[{"message":"ok"},{"id":7}]})",
        R"({"alarms":{"message":"ok"}})",
    };
    for (const char* text : texts) {
        EXPECT_TRUE(read<AlarmList>(text).Alarms.isEmpty()) << text;
    }
}

TEST(JsonRecords, TimesOfDay)
{
    struct Case {
        const char* text;
        std::optional<QTime> expected;
    };
    const Case cases[] = {
        { "7:05", QTime(7, 5) },
        { "07:05", QTime(7, 5) },
        { "7:5", QTime(7, 5) },
        { "07:05:09", QTime(7, 5, 9) },
        { "23:59:59.9999999", QTime(23, 59, 59, 999) },
        { "00:00:00.1", QTime(0, 0, 0, 100) },
        { "24:00", std::nullopt },
        { "07:60", std::nullopt },
        { "07:00:60", std::nullopt },
        { "7", std::nullopt },
        { "07:", std::nullopt },
        { "-1:00", std::nullopt },
        { " 07:00", std::nullopt },
        { "07:00 ", std::nullopt },
        { "07:00:00Z", std::nullopt },
        { "1.07:00:00", std::nullopt },
        { "07:00:00.", std::nullopt },
        { "07:00:00.12345678", std::nullopt },
        { "007:00", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseJsonTime(u8(c.text)), c.expected) << c.text;
    }
}

TEST(JsonRecords, AlarmTimeReadsShortFormAndWritesItInFull)
{
    const auto alarms = read<AlarmList>(R"({"alarms":[{"id":"a1","time":"7:05","endTime":null}]})");
    ASSERT_EQ(alarms.Alarms.size(), 1);
    const AlarmConfig& alarm = alarms.Alarms.first();
    EXPECT_EQ(alarm.Id, QStringLiteral("a1"));
    EXPECT_EQ(alarm.Time, QTime(7, 5));
    EXPECT_EQ(alarm.EndTime, std::nullopt);
    const QString text = encode(alarm);
    EXPECT_TRUE(text.contains(u8(R"("time":"07:05:00","endTime":null,)"))) << text.toStdString();
}

TEST(JsonRecords, Dates)
{
    EXPECT_EQ(parseJsonDate(u8("2026-03-01")), QDate(2026, 3, 1));
    EXPECT_EQ(parseJsonDate(u8("2024-02-29")), QDate(2024, 2, 29));
    for (const char* bad : { "2026-3-01", "2026-03-1", "20260301", "2026/03/01", "2023-02-29", "0000-01-01",
             " 2026-03-01", "2026-03-01 ", "+026-03-01", "2026-13-01" }) {
        EXPECT_EQ(parseJsonDate(u8(bad)), std::nullopt) << bad;
    }
}

// ---- Decoding rules ----

TEST(JsonRecords, MemberNamesMatchWithTheirLetterCase)
{
    const auto config = read<GroupConfig>(R"({"WarnEnabled":true,"WARNREPEATMIN":5,"warnStaySec":9})");
    EXPECT_FALSE(config.WarnEnabled);
    EXPECT_EQ(config.WarnRepeatMin(), 30);
    EXPECT_EQ(config.WarnStaySec, 9);
}

TEST(JsonRecords, UnknownMembersAreSkippedWhateverTheyHold)
{
    const auto config = read<BlockScreenConfig>(
        R"({"extra":{"a":[1,2.5,{"b":null,"c":[[],{}]}],"d":"\u00e9"},"showTime":false,"more":[true,false],)"
        R"("effectiveImageFolder":"x","n":-1e300})");
    BlockScreenConfig expected;
    expected.ShowTime = false;
    EXPECT_EQ(config, expected);
}

TEST(JsonRecords, EnumerationsByNameInAnyCaseOrByNumber)
{
    for (const char* text : { R"({"matchType":"website","pattern":"a.com"})", R"({"matchType":4,"pattern":"a.com"})",
             R"({"matchType":"WEBSITE","pattern":"a.com"})", R"({"pattern":"a.com","matchType":"WebSite"})" }) {
        const auto list = JsonSetting::Read<ExclusionList>(u8(R"({"items":[)") + u8(text) + u8("]}"));
        ASSERT_EQ(list.Items.size(), 1) << text;
        EXPECT_EQ(list.Items.first(), (ExcludedItem { MatchType::Website, QStringLiteral("a.com") })) << text;
    }
    EXPECT_EQ(read<GroupConfig>(R"({"warnStyle":"toast"})").WarnStyle, WarnStyle::Toast);
    EXPECT_EQ(read<GroupConfig>(R"({"warnStyle":0})").WarnStyle, WarnStyle::Toast);
    EXPECT_EQ(read<GroupConfig>(R"({"warnStyle":"FULLSCREEN"})").WarnStyle, WarnStyle::FullScreen);
}

TEST(JsonRecords, ExcludedItemMissingMembersTakeTheZeroValue)
{
    const auto list = read<ExclusionList>(R"({"items":[{},{"pattern":"p"},{"matchType":"TitleContains"}]})");
    ASSERT_EQ(list.Items.size(), 3);
    EXPECT_EQ(list.Items[0].MatchType, MatchType::AppExact);
    EXPECT_TRUE(list.Items[0].Pattern.isNull());
    EXPECT_EQ(list.Items[1], (ExcludedItem { MatchType::AppExact, QStringLiteral("p") }));
    EXPECT_EQ(list.Items[2].MatchType, MatchType::TitleContains);
    EXPECT_EQ(encode(list.Items[0]), u8(R"({"matchType":"AppExact","pattern":null})"));
}

TEST(JsonRecords, AStoredListReplacesTheDefaults)
{
    EXPECT_TRUE(read<ExclusionList>(R"({"items":[]})").Items.isEmpty());
    EXPECT_EQ(read<ExclusionList>("{}").Items, ExclusionList::DefaultItems());
    EXPECT_EQ(ExclusionList::DefaultItems(Platform::Windows).size(), 8);
    const auto block = read<BlockScreenConfig>(R"({"imageFolders":["a","b"]})");
    EXPECT_EQ(block.ImageFolders, (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
    const auto alarms = read<AlarmList>(R"({"alarms":[{"days":["Monday"]}]})");
    ASSERT_EQ(alarms.Alarms.size(), 1);
    EXPECT_EQ(alarms.Alarms.first().Days, QList<DayOfWeek> { DayOfWeek::Monday });
}

TEST(JsonRecords, NestedObjectStartsFromThePlainConstruction)
{
    // Missing: the parent's value (an enabled warning snooze).
    const auto missing = read<GroupConfig>(R"({"warnEnabled":true})");
    EXPECT_EQ(missing.WarnSnooze, SnoozeConfig(true, 5, 1));

    // Present but incomplete: a plain SnoozeConfig (not enabled) with the clamp applied.
    const auto partial = read<GroupConfig>(R"({"warnSnooze":{"minutes":9}})");
    EXPECT_FALSE(partial.WarnSnooze.Enabled);
    EXPECT_EQ(partial.WarnSnooze.Minutes(), 5);
    EXPECT_EQ(partial.WarnSnooze.Max(), 1);

    // "fullScreen" with an empty object: threshold 15 (not 30) and the starter warning.
    const auto lanes = read<ContinuousUseConfig>(R"({"fullScreen":{}})");
    EXPECT_EQ(lanes.FullScreen.ThresholdMin, 15);
    EXPECT_FALSE(lanes.FullScreen.Enabled);
    EXPECT_EQ(lanes.FullScreen.Warning, SessionAlertConfig::StarterWarning());
    EXPECT_EQ(lanes.Nudge.ThresholdMin, 15);

    // "warning" with an empty object: a plain GroupConfig, not the starter warning.
    const auto plain = read<ContinuousUseConfig>(R"({"nudge":{"warning":{}}})");
    EXPECT_FALSE(plain.Nudge.Warning.WarnEnabled);
    EXPECT_EQ(plain.Nudge.Warning.WarnRepeatMin(), 30);
    EXPECT_EQ(plain.Nudge.Warning.WarnStyle, WarnStyle::FullScreen);
    EXPECT_EQ(plain.FullScreen.ThresholdMin, 30);

    // The daily target: missing "warnRestrict" is the daily starter, an empty one a plain GroupConfig.
    EXPECT_EQ(read<DailyUsageTargetConfig>(R"({"enabled":true})").WarnRestrict, DailyUsageTargetConfig::DailyStarter());
    EXPECT_EQ(read<DailyUsageTargetConfig>(R"({"warnRestrict":{}})").WarnRestrict, GroupConfig());

    // An alarm's "warnRestrict" missing is the alarm starter.
    const auto alarms = read<AlarmList>(R"({"alarms":[{}]})");
    ASSERT_EQ(alarms.Alarms.size(), 1);
    EXPECT_EQ(alarms.Alarms.first().WarnRestrict, AlarmConfig::StarterWarnRestrict());
}

TEST(JsonRecords, NullForOptionalAndNeverNullMembers)
{
    const auto alarms = read<AlarmList>(
        R"({"alarms":[{"endTime":"06:00","onceOn":"2026-01-02","message":null,"days":null,"warnRestrict":null},null]})");
    ASSERT_EQ(alarms.Alarms.size(), 1); // a null element of a list of records is dropped
    const AlarmConfig& alarm = alarms.Alarms.first();
    EXPECT_EQ(alarm.EndTime, QTime(6, 0));
    EXPECT_EQ(alarm.OnceOn, QDate(2026, 1, 2));
    EXPECT_TRUE(alarm.Message.isNull());
    EXPECT_TRUE(alarm.Days.isEmpty());
    GroupConfig plainWarning; // a plain config, then the alarm's after-read step: it warns when it does not block
    plainWarning.WarnEnabled = true;
    EXPECT_EQ(alarm.WarnRestrict, plainWarning);
    EXPECT_TRUE(read<ExclusionList>(R"({"items":null})").Items.isEmpty());
    const auto config = read<GroupConfig>(R"({"warnSnooze":null})");
    EXPECT_EQ(config.WarnSnooze, SnoozeConfig());
    EXPECT_EQ(read<LegacyActionConfig>(R"({"snooze":null})").Snooze, std::nullopt);
    EXPECT_EQ(read<LegacyActionConfig>(R"({"snooze":{"max":0}})").Snooze, SnoozeConfig(false, 5, 1));
}

TEST(JsonRecords, LegacyActionConfigMissingMembersKeepTheirDefaults)
{
    const auto legacy = read<LegacyActionConfig>(R"({"action":"Restrict","warnStyle":"fullscreen"})");
    EXPECT_EQ(legacy.Action, QStringLiteral("Restrict"));
    EXPECT_EQ(legacy.FlexiMin, 30);
    EXPECT_EQ(legacy.WarnStyle, WarnStyle::FullScreen);
    EXPECT_EQ(legacy.WarnStaySec, 60);
    EXPECT_FALSE(legacy.SentenceEnabled);
    EXPECT_EQ(legacy.Snooze, std::nullopt);
}

TEST(JsonRecords, ClampsApplyWhileReading)
{
    const auto config = read<GroupConfig>(
        R"({"warnRepeatMin":0,"warnSnooze":{"enabled":true,"minutes":0,"max":7},"restrictSnooze":{"minutes":-3,"max":-1}})");
    EXPECT_EQ(config.WarnRepeatMin(), 1);
    EXPECT_EQ(config.WarnSnooze, SnoozeConfig(true, 1, 2));
    EXPECT_EQ(config.RestrictSnooze.Minutes(), 1);
    EXPECT_EQ(config.RestrictSnooze.Max(), 1);
    EXPECT_EQ(read<GroupConfig>(R"({"warnRepeatMin":-40})").WarnRepeatMin(), 1);
    EXPECT_EQ(read<GroupConfig>(R"({"warnRepeatMin":1})").WarnRepeatMin(), 1);
    EXPECT_EQ(read<GroupConfig>(R"({"warnRepeatMin":2})").WarnRepeatMin(), 2);
}

TEST(JsonRecords, WarnAfterMinFollowsTheRepeatUntilAssigned)
{
    const auto config = read<GroupConfig>(R"({"warnEnabled":true,"warnRepeatMin":0})");
    EXPECT_EQ(config.WarnRepeatMin(), 1);
    EXPECT_FALSE(config.HasWarnAfterMin());
    EXPECT_EQ(config.WarnAfterMin(), 1);
    const QString saved = encode(config);
    EXPECT_TRUE(saved.contains(u8(R"("warnRepeatMin":1,"warnRemindAgain":true,"warnAfterMin":1,)")))
        << saved.toStdString();
    const auto again = JsonSetting::Read<GroupConfig>(saved);
    EXPECT_TRUE(again.HasWarnAfterMin());
    EXPECT_EQ(again.WarnAfterMin(), 1);

    const auto assigned = read<GroupConfig>(R"({"warnAfterMin":0,"warnRepeatMin":12})");
    EXPECT_TRUE(assigned.HasWarnAfterMin());
    EXPECT_EQ(assigned.WarnAfterMin(), 0);
    EXPECT_EQ(read<GroupConfig>(R"({"warnAfterMin":-5})").WarnAfterMin(), -5);
}

TEST(JsonRecords, RepeatedMemberTheLastCounts)
{
    EXPECT_EQ(read<ManualBlockConfig>(R"({"blockMinutes":7,"blockMinutes":9})").BlockMinutes, 9);
    const auto counts = read<SnoozeCounts>(R"({"a":1,"b":2,"a":3})");
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(counts.entries().first(), (SnoozeCounts::Entry { QStringLiteral("a"), 3 }));
}

TEST(JsonRecords, SnoozeCountsKeepTheirOrderAndLetterCase)
{
    const auto counts = read<SnoozeCounts>(R"({"rule.9.warn":1,"Daily.Block":2,"alarm.x.block":0})");
    ASSERT_EQ(counts.size(), 3);
    EXPECT_EQ(counts.value(QStringLiteral("Daily.Block")), 2);
    EXPECT_EQ(counts.value(QStringLiteral("daily.block")), 0);
    EXPECT_EQ(encode(counts), u8(R"({"rule.9.warn":1,"Daily.Block":2,"alarm.x.block":0})"));
}

TEST(JsonRecords, EscapedInputDecodes)
{
    const auto todos = read<QList<TodoItem>>(R"([{"text":"\u0041\n\"\/\uD83D\uDE00\u00e9","done":false}])");
    ASSERT_EQ(todos.size(), 1);
    EXPECT_EQ(todos.first().Text, u8("A\n\"/😀é"));
}

TEST(JsonRecords, AfterReadStepRunsOnSuccessOnly)
{
    int calls = 0;
    const JsonSetting::AfterRead<ManualBlockConfig> step = [&calls](ManualBlockConfig& value, const QString& text) {
        ++calls;
        value.KeyboardShortcut = text;
    };
    EXPECT_EQ(JsonSetting::Read<ManualBlockConfig>(u8(R"({"blockMinutes":9})"), step).KeyboardShortcut,
        u8(R"({"blockMinutes":9})"));
    EXPECT_EQ(calls, 1);
    for (const char* skipped : { "", "null", "{", R"({"blockMinutes":"9"})" }) {
        EXPECT_EQ(JsonSetting::Read<ManualBlockConfig>(u8(skipped), step), ManualBlockConfig()) << skipped;
    }
    EXPECT_EQ(calls, 1);

    const JsonSetting::AfterRead<ManualBlockConfig> failing = [](ManualBlockConfig& value, const QString&) {
        value.BlockMinutes = 99;
        throw JsonError("older form unreadable");
    };
    EXPECT_EQ(JsonSetting::Read<ManualBlockConfig>(u8(R"({"showQuote":false})"), failing), ManualBlockConfig());

    const JsonSetting::AfterRead<ManualBlockConfig> other
        = [](ManualBlockConfig&, const QString&) { throw std::runtime_error("not a JSON error"); };
    EXPECT_THROW(JsonSetting::Read<ManualBlockConfig>(u8("{}"), other), std::runtime_error);
}

TEST(JsonRecords, UncoveredTypeIsAProgrammingError)
{
    try {
        JsonSetting::Info<QPoint>();
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "QPoint is missing from JsonSettingContext");
    }
    EXPECT_THROW(JsonSetting::Read<QPoint>(u8("{}")), std::logic_error);
    EXPECT_THROW(JsonSetting::Write(QPoint(1, 2)), std::logic_error);
    EXPECT_NO_THROW(JsonSetting::Info<GroupConfig>());
    EXPECT_EQ(&JsonSetting::Info<GroupConfig>(), &JsonSetting::Info<GroupConfig>());
}

TEST(JsonRecords, TheContextCoversExactly29Types)
{
    EXPECT_EQ(std::tuple_size_v<JsonSettingContext::Types>, 29U);
    EXPECT_TRUE(JsonSettingContext::Covers<QList<AlarmConfig>>);
    EXPECT_FALSE(JsonSettingContext::Covers<GuardGroup>);
    EXPECT_FALSE(JsonSettingContext::Covers<double>);
}

} // namespace
} // namespace qv

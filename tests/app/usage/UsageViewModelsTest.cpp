#include "app/usage/UsageScreensFixture.h"
#include "reporting/ComputerUsageQuery.h"
#include "reporting/SessionQuery.h"
#include "reporting/UsageHistory.h"
#include "services/NavigateMessage.h"
#include "services/OpenRuleMessage.h"
#include "upcoming/UpcomingQuery.h"
#include "viewmodels/ArmedActionViewModel.h"
#include "viewmodels/usage/ComputerUsagePageViewModel.h"
#include "viewmodels/usage/CurrentSessionViewModel.h"
#include "viewmodels/usage/DashboardViewModel.h"
#include "viewmodels/usage/HistoryPageViewModel.h"
#include "viewmodels/usage/HomePageViewModel.h"
#include "viewmodels/usage/ScreenTimeTodayViewModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qv::testing {
namespace {

TEST_F(UsageScreensTest, ScreenTimeTodayBeforeAndAfterItsFirstRefresh)
{
    EXPECT_EQ(ScreenTime().screenTime(), QString());
    EXPECT_EQ(ScreenTime().barMax(), 1);
    EXPECT_TRUE(ScreenTime().lifeIsLow());
    EXPECT_FALSE(ScreenTime().hasCompare());
    EXPECT_FALSE(ScreenTime().dailyLimitPassed());

    ScreenTime().Refresh();
    EXPECT_EQ(ScreenTime().screenTime(), QStringLiteral("0s"));
    EXPECT_EQ(ScreenTime().lifePercent(), 0);
    EXPECT_FALSE(ScreenTime().hasCompare()); // nothing recorded before today

    UseAt(Today(), QTime(6, 0), 2880);
    ScreenTime().Refresh();
    EXPECT_EQ(ScreenTime().screenTime(), QStringLiteral("48m 00s"));
    EXPECT_EQ(ScreenTime().lifePercent(), 5);
}

TEST_F(UsageScreensTest, ScreenTimeTodayAgainstYesterdayAtThisTime)
{
    const QDate yesterday = Today().addDays(-1);
    UseAt(yesterday, QTime(6, 0), 600);
    UseAt(yesterday, QTime(11, 0), 3600); // after this clock time: not counted
    struct Case {
        int today;
        const char* text;
        bool good;
        bool bad;
    };
    const Case cases[] = {
        { 119, "\u2193 8m vs yesterday at this time", true, false },
        { 541, "Same as yesterday at this time", false, false },
        { 659, "Same as yesterday at this time", false, false },
        { 660, "\u2191 1m vs yesterday at this time", false, true },
    };
    int stored = 0;
    for (const Case& c : cases) {
        UseAt(Today(), QTime(6, 0).addSecs(stored), c.today - stored, "code.exe");
        stored = c.today;
        ScreenTime().Refresh();
        EXPECT_EQ(ScreenTime().compareText(), QString::fromUtf8(c.text)) << c.today;
        EXPECT_EQ(ScreenTime().compareIsGood(), c.good) << c.today;
        EXPECT_EQ(ScreenTime().compareIsBad(), c.bad) << c.today;
    }
}

TEST_F(UsageScreensTest, ScreenTimeTodayAgainstTheDailyTarget)
{
    SetDailyTarget(120);
    struct Case {
        int used;
        const char* text;
        bool passed;
        double bar;
    };
    const Case cases[] = {
        { 7170, "<1m left today", false, 7170 },
        { 7200, "0m over daily limit", true, 7200 },
        { 7230, "<1m over daily limit", true, 7200 },
        { 7500, "5m over daily limit", true, 7200 },
    };
    int stored = 0;
    for (const Case& c : cases) {
        UseAt(Today(), QTime(5, 10).addSecs(stored), c.used - stored);
        stored = c.used;
        ScreenTime().Refresh();
        EXPECT_EQ(ScreenTime().dailyLeftText(), QString::fromLatin1(c.text)) << c.used;
        EXPECT_EQ(ScreenTime().dailyLimitPassed(), c.passed) << c.used;
        EXPECT_EQ(ScreenTime().barValue(), c.bar) << c.used;
        EXPECT_EQ(ScreenTime().barMax(), 7200) << c.used;
    }
    SetDailyTarget(std::nullopt);
    ScreenTime().Refresh();
    EXPECT_FALSE(ScreenTime().hasDailyLeft());
    EXPECT_FALSE(ScreenTime().dailyLimitPassed());
    EXPECT_EQ(ScreenTime().barValue(), 7200); // the bar keeps its last values
}

TEST_F(UsageScreensTest, CurrentSessionRefreshesItsTallyEveryFifthSecond)
{
    EXPECT_THROW(
        CurrentSessionViewModel(*std::make_unique<SessionQuery>(Events(), Guards(), Clock()), ContinuousUse(), nullptr),
        std::invalid_argument);
    EXPECT_EQ(Session().sessionValueBrushKey(), QStringLiteral("AccentInk"));
    EXPECT_EQ(Session().barMax(), 1);

    Session().Refresh();
    EXPECT_EQ(Session().sessionValue(), QStringLiteral("Not in a session"));
    EXPECT_EQ(Session().sessionLimitText(), QStringLiteral("No session limit set"));
    EXPECT_EQ(Session().sessionsTodayText(), QStringLiteral("No sessions yet today"));
    EXPECT_FALSE(Session().hasBar());

    UseAt(Today(), QTime(6, 0), 1800);
    QStringList tallies;
    for (int call = 1; call <= 10; ++call) {
        if (call == 3) {
            UseAt(Today(), QTime(7, 0), 600);
            Settings().SetIdleThresholdSec(150); // a settings change recomputes at once
        }
        if (call == 6) {
            UseAt(Today(), QTime(8, 0), 60);
        }
        Session().OnSecond();
        tallies.append(Session().sessionsTodayText());
    }
    const QString two = QStringLiteral("2 sessions today  \u00B7  longest 30m  \u00B7  avg 20m");
    const QString three = QStringLiteral("3 sessions today  \u00B7  longest 30m  \u00B7  avg 13m");
    const QString none = QStringLiteral("No sessions yet today");
    EXPECT_EQ(tallies, (QStringList { none, none, two, two, two, two, three, three, three, three }))
        << tallies.join(QLatin1Char('|')).toStdString();
}

TEST_F(UsageScreensTest, CurrentSessionAgainstTheLimit)
{
    ContinuousUseConfig config;
    config.FullScreen.Enabled = true;
    config.FullScreen.ThresholdMin = 30;
    Settings().SetContinuousUse(config);
    Settings().ApplyRuntime();
    Feed = [this](const ActivitySample& sample) { ContinuousUse().OnSample(sample); };
    SampleNow();
    Use(1790);
    Session().Refresh();
    EXPECT_TRUE(Session().hasBar());
    EXPECT_EQ(Session().barMax(), 1800);
    EXPECT_FALSE(Session().sessionOverLimit());
    EXPECT_TRUE(Session().sessionLimitText().startsWith(QStringLiteral("Next warning in ")))
        << Session().sessionLimitText().toStdString();
    Use(20);
    Session().OnSecond();
    EXPECT_TRUE(Session().sessionOverLimit());
    EXPECT_EQ(Session().sessionValueBrushKey(), QStringLiteral("Danger"));
    EXPECT_EQ(Session().barValue(), 1800);
    EXPECT_EQ(Session().sessionValue(), QStringLiteral("30m 10s"));
}

TEST_F(UsageScreensTest, UsagePageStartsEmptyAndFillsWhenShown)
{
    ComputerUsagePageViewModel page(Query(), ScreenTime(), Session());
    EXPECT_TRUE(page.isDayActive());
    EXPECT_TRUE(page.isDayAll());
    EXPECT_TRUE(page.isWeek());
    EXPECT_TRUE(page.isPeriodAll());
    EXPECT_EQ(page.heatColor(), QStringLiteral("#E3A857"));
    EXPECT_EQ(page.heatKey().size(), 6);
    EXPECT_EQ(page.daySummary(), SummaryViewModel::Empty());
    EXPECT_TRUE(page.DayBars().empty());
    EXPECT_EQ(page.dayTitle(), QString());

    UseAt(Today().addDays(-2), QTime(9, 0), 1200, "code.exe");
    UseAt(Today(), QTime(6, 0), 1800);
    UseAt(Today(), QTime(7, 0), 600, "code.exe");
    page.OnShown();
    EXPECT_EQ(page.dayTitle(), QStringLiteral("Today"));
    EXPECT_TRUE(page.daySummary().IsLive());
    EXPECT_EQ(page.daySummary().Live, &ScreenTime());
    EXPECT_EQ(ScreenTime().screenTime(), QStringLiteral("40m 00s"));
    ASSERT_EQ(page.DayBars().size(), 2U);
    EXPECT_EQ(page.DayBars()[0].Seconds, 1800);
    EXPECT_TRUE(page.hasDayData());
    EXPECT_TRUE(page.hasPeriodData());
    EXPECT_EQ(page.periodSub(), QStringLiteral("This week"));
    EXPECT_EQ(page.legend()->count(), 2);
    // One item has one colour in both sections.
    const LegendRowViewModel* same
        = page.legend()->At(0)->Name == page.DayBars()[0].Label ? page.legend()->At(0) : page.legend()->At(1);
    EXPECT_EQ(same->Name, page.DayBars()[0].Label);
    EXPECT_EQ(same->Color, page.DayBars()[0].Color);
    EXPECT_TRUE(page.hasTrendChart());
    EXPECT_FALSE(page.trendShowStats());
}

TEST_F(UsageScreensTest, UsagePageStepsDaysAndPeriods)
{
    UseAt(Today().addDays(-2), QTime(9, 0), 1200);
    UseAt(Today(), QTime(6, 0), 600);
    ComputerUsagePageViewModel page(Query(), ScreenTime(), Session());
    page.OnShown();
    page.NextDay(); // today: nothing further
    EXPECT_FALSE(page.DayAnchor());
    page.PrevDay();
    EXPECT_EQ(page.DayAnchor(), Today().addDays(-1));
    EXPECT_EQ(page.dayTitle(), QStringLiteral("Yesterday"));
    EXPECT_FALSE(page.hasDayData());
    EXPECT_EQ(page.dayEmptyText(), QStringLiteral("No apps or websites used on this day."));
    page.PrevDay();
    EXPECT_FALSE(page.canPrevDay()); // the first recorded day
    page.stepBack();
    EXPECT_EQ(page.DayAnchor(), Today().addDays(-2));
    page.NextDay();
    page.NextDay();
    EXPECT_FALSE(page.DayAnchor()); // back on today, which it follows again

    page.setPeriodSectionActive(true);
    page.stepBack(); // the week before holds the first recorded day
    EXPECT_EQ(page.PeriodAnchor(), QDate(2024, 3, 10));
    EXPECT_EQ(page.periodSub(), QStringLiteral("Last week"));
    EXPECT_FALSE(page.canPrevPeriod());
    page.stepBack();
    EXPECT_EQ(page.PeriodAnchor(), QDate(2024, 3, 10));
    page.SetPeriod(UsagePeriod::Month);
    EXPECT_TRUE(page.isMonth());
    EXPECT_EQ(page.periodTitle(), QStringLiteral("March 2024"));
    page.SetPeriod(UsagePeriod::AllTime);
    EXPECT_FALSE(page.showPeriodArrows());
    EXPECT_EQ(page.periodSub(), QStringLiteral("since 9 Mar 2024"));
    page.SetDayFilter(UsageFilter::Websites);
    EXPECT_FALSE(page.periodSectionActive());
    EXPECT_TRUE(page.isDayWebsites());
    EXPECT_TRUE(page.isPeriodAll());
    EXPECT_EQ(page.dayEmptyText(), QStringLiteral("No websites used yet today."));
}

TEST_F(UsageScreensTest, UsagePagePicksAndUnpicksALegendItem)
{
    UseAt(Today(), QTime(6, 0), 1800);
    UseAt(Today(), QTime(7, 0), 600, "code.exe");
    ComputerUsagePageViewModel page(Query(), ScreenTime(), Session());
    page.OnShown();
    QSignalSpy picks(&page, &ComputerUsagePageViewModel::pickChanged);
    const LegendRowViewModel first = *page.legend()->At(0);
    page.PickLegend(&first);
    EXPECT_EQ(page.Pick(), first.Item);
    EXPECT_TRUE(page.hasPick());
    EXPECT_EQ(page.legendCaption(), QStringLiteral("Showing ") + first.Name);
    EXPECT_TRUE(page.legend()->At(1)->IsDimmed);
    EXPECT_EQ(page.heatColor(), first.Color);
    EXPECT_EQ(page.heatNote(), first.Name);
    const LegendRowViewModel picked = *page.legend()->At(0);
    page.PickLegend(&picked); // the same row again shows all
    EXPECT_FALSE(page.Pick());
    EXPECT_EQ(page.legendCaption(), QStringLiteral("Click one to show it alone"));
    EXPECT_EQ(page.heatColor(), QStringLiteral("#E3A857"));
    EXPECT_EQ(picks.count(), 2);

    page.setPeriodSectionActive(false);
    page.PickLegend(nullptr); // nothing picked, but the period section is active
    EXPECT_TRUE(page.periodSectionActive());
}

TEST_F(UsageScreensTest, UsagePageRefreshesLiveOnlyWhileItShowsToday)
{
    UseAt(Today().addDays(-20), QTime(9, 0), 600);
    UseAt(Today(), QTime(6, 0), 600);
    ComputerUsagePageViewModel page(Query(), ScreenTime(), Session());
    page.OnShown();
    EXPECT_EQ(Query().Days, 1);
    for (int i = 1; i <= 10; ++i) {
        page.OnSecond();
    }
    EXPECT_EQ(Query().Days, 3); // on the 5th and 10th second

    page.PrevDay();
    page.PrevPeriod();
    page.PrevPeriod();
    const int before = Query().Days;
    UseAt(Today(), QTime(7, 0), 60);
    for (int i = 1; i <= 10; ++i) {
        page.OnSecond();
    }
    EXPECT_EQ(Query().Days, before); // a past day and a past period: no report is asked again
    EXPECT_EQ(ScreenTime().screenTime(), QStringLiteral("11m 00s")); // today's figure still moves
}

TEST(DashboardTextTest, DaysOfAnAlarm)
{
    struct Case {
        bool repeat;
        QList<DayOfWeek> days;
        const char* note;
    };
    using D = DayOfWeek;
    const Case cases[] = {
        { false, { D::Monday }, "Once" },
        { true, {}, "No days picked" },
        { true, { D::Sunday, D::Monday, D::Wednesday }, "Mon, Wed, Sun" },
        { true, { D::Saturday, D::Sunday, D::Sunday }, "Weekends" },
        { true, { D::Monday, D::Tuesday, D::Wednesday, D::Thursday, D::Friday }, "Weekdays" },
        { true, { D::Sunday, D::Monday, D::Tuesday, D::Wednesday, D::Thursday, D::Friday, D::Saturday }, "Every day" },
        { true, { D::Monday, D::Tuesday, D::Wednesday, D::Thursday, D::Saturday }, "Mon, Tue, Wed, Thu, Sat" },
    };
    for (const Case& c : cases) {
        AlarmConfig alarm;
        alarm.Repeat = c.repeat;
        alarm.Days = c.days;
        EXPECT_EQ(DashboardViewModel::DaysText(alarm), QString::fromLatin1(c.note));
    }
}

TEST(DashboardTextTest, EffectLinesOfARule)
{
    GroupConfig both;
    both.WarnEnabled = true;
    both.SetWarnAfterMin(20);
    both.RestrictEnabled = true;
    both.RestrictAfterMinutes = 90;
    auto [first, second] = DashboardViewModel::EffectLines(both);
    EXPECT_EQ(first, (DashboardLine { QStringLiteral("Warning"), QStringLiteral("20m") }));
    EXPECT_EQ(second, (DashboardLine { QStringLiteral("Block"), QStringLiteral("1h 30m") }));
    GroupConfig blockOnly;
    blockOnly.RestrictEnabled = true;
    std::tie(first, second) = DashboardViewModel::EffectLines(blockOnly);
    EXPECT_EQ(first, (DashboardLine { QStringLiteral("Block"), QStringLiteral("All day") }));
    EXPECT_FALSE(second);
    std::tie(first, second) = DashboardViewModel::EffectLines(GroupConfig {});
    EXPECT_EQ(first, (DashboardLine { QStringLiteral("No restrictions"), QString() }));
}

TEST_F(UsageScreensTest, DashboardListsWhatIsOnAndKeepsItsTiles)
{
    DashboardViewModel dashboard(Guards(), Settings(), Messages(), Upcoming(), ContinuousUse(), Clock());
    dashboard.Refresh();
    EXPECT_FALSE(dashboard.hasTiles());
    EXPECT_TRUE(dashboard.TileMap().isEmpty());

    AlarmList alarms;
    AlarmConfig late;
    late.Time = QTime(22, 0);
    late.Message = QStringLiteral("  Bed  ");
    late.WarnRestrict.RestrictEnabled = true;
    AlarmConfig early;
    early.Time = QTime(1, 0);
    early.WarnRestrict.WarnEnabled = true;
    early.WarnRestrict.RestrictEnabled = false;
    AlarmConfig silent;
    silent.Enabled = false;
    alarms.Alarms = { late, early, silent };
    Settings().SetAlarms(alarms);
    GuardGroup rule;
    rule.Name = QStringLiteral("Games");
    rule.Config.RestrictEnabled = true;
    const qint64 ruleId = Guards().SaveGroup(rule);
    GuardGroup off;
    off.Name = QStringLiteral("Off");
    off.Enabled = false;
    Guards().SaveGroup(off);
    ContinuousUseConfig session;
    session.Nudge.Enabled = true;
    session.FullScreen.Enabled = true;
    Settings().SetContinuousUse(session);
    Settings().ApplyRuntime();

    dashboard.Refresh();
    EXPECT_TRUE(dashboard.hasTiles());
    const auto alarmsShown = dashboard.Groups()[0]->Tiles();
    ASSERT_EQ(alarmsShown.size(), 2U);
    EXPECT_EQ(alarmsShown[0]->key(), QStringLiteral("alarm:") + early.Id); // 01:00 before 22:00
    EXPECT_EQ(alarmsShown[0]->FirstLine(), (DashboardLine { QStringLiteral("Warning"), QStringLiteral("1:00 AM") }));
    EXPECT_EQ(alarmsShown[1]->name(), QStringLiteral("Bed"));
    EXPECT_EQ(alarmsShown[1]->FirstLine(),
        (DashboardLine { QStringLiteral("Block"), QStringLiteral("10:00 PM \u2013 1:00 AM") }));
    EXPECT_FALSE(alarmsShown[1]->hasCountdown());
    const auto rules = dashboard.Groups()[1]->Tiles();
    ASSERT_EQ(rules.size(), 1U);
    EXPECT_EQ(rules[0]->name(), QStringLiteral("Games"));
    EXPECT_EQ(rules[0]->RuleId(), ruleId);
    const auto limits = dashboard.Groups()[2]->Tiles();
    ASSERT_EQ(limits.size(), 1U);
    ASSERT_EQ(limits[0]->Bars()->size(), 2U);
    EXPECT_EQ(limits[0]->Bars()->at(0).Caption, QStringLiteral("Nudge 15m"));
    EXPECT_EQ(limits[0]->Bars()->at(1).Caption, QStringLiteral("Break 30m"));
    EXPECT_EQ(dashboard.TileMap().size(), 4);

    // Nothing changed: the same tiles, and no group collection moves.
    QSignalSpy reset(dashboard.Groups()[1]->tiles(), SIGNAL(modelReset()));
    dashboard.Refresh();
    EXPECT_EQ(dashboard.Groups()[1]->Tiles(), rules);
    EXPECT_EQ(reset.count(), 0);

    dashboard.OpenTile(rules[0]);
    dashboard.OpenTile(limits[0]);
    dashboard.OpenGroup(dashboard.Groups()[2]);
    EXPECT_EQ(Sent,
        (QStringList { QStringLiteral("rule ") + QString::number(ruleId), QStringLiteral("sessionlimit"),
            QStringLiteral("continuous") }));

    // A rule switched off is forgotten; back on, it gets a fresh tile.
    rule.Enabled = false;
    Guards().SaveGroup(rule);
    dashboard.Refresh();
    EXPECT_TRUE(dashboard.Groups()[1]->Tiles().empty());
    EXPECT_FALSE(dashboard.TileMap().contains(QStringLiteral("rule:") + QString::number(ruleId)));
    rule.Enabled = true;
    Guards().SaveGroup(rule);
    dashboard.Refresh();
    ASSERT_EQ(dashboard.Groups()[1]->Tiles().size(), 1U);
}

TEST_F(UsageScreensTest, HomePageRefreshesTheDashboardEveryFifthSecondAndNavigates)
{
    DashboardViewModel dashboard(Guards(), Settings(), Messages(), Upcoming(), ContinuousUse(), Clock());
    HomePageViewModel home(Messages(), nullptr, dashboard);
    GuardGroup rule;
    rule.Name = QStringLiteral("Games");
    Guards().SaveGroup(rule);
    std::vector<int> seen;
    for (int second = 1; second <= 10; ++second) {
        if (second == 3) {
            home.OnShown(); // shows at once; the fifth-second rhythm carries on
            EXPECT_TRUE(dashboard.hasTiles());
            Guards().DeleteGroup(rule.Id);
        }
        home.OnSecond();
        seen.push_back(dashboard.hasTiles() ? 1 : 0);
    }
    EXPECT_EQ(seen, (std::vector<int> { 0, 0, 1, 1, 0, 0, 0, 0, 0, 0 }));
    home.Open(QStringLiteral("whatever"));
    home.openCommand()->execute(QStringLiteral("usage"));
    EXPECT_EQ(Sent, (QStringList { QStringLiteral("whatever"), QStringLiteral("usage") }));
}

TEST_F(UsageScreensTest, HistoryGroupsByUsageDayAndClearsOnTheSecondClick)
{
    HistoryPageViewModel history(AlertsStore(), Clock());
    QAbstractItemModelTester tester(history.days(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    history.OnShown();
    EXPECT_TRUE(history.isEmpty());
    EXPECT_EQ(history.days()->count(), 0);

    const auto add = [&](QDate day, QDateTime when, AlertKind kind, const char* source, const char* message) {
        AlertsStore().Add({ when, day, kind, QString::fromLatin1(source), QString::fromLatin1(message) });
    };
    const QDate sunday(2024, 3, 10);
    add(sunday, QDateTime(QDate(2024, 3, 11), QTime(2, 0), Berlin()), AlertKind::Block, "Games", "Time is up");
    add(sunday.addDays(-5), QDateTime(sunday.addDays(-5), QTime(20, 15), Berlin()), AlertKind::Pause, "All rules", "");
    add(Today(), QDateTime(Today(), QTime(9, 30), Berlin()), static_cast<AlertKind>(7), "Daily limit", "Nearly there");
    add(Today(), QDateTime(Today(), QTime(9, 30), Berlin()), AlertKind::Warning, "", "Same second, added later");

    EXPECT_EQ(history.days()->count(), 0); // not read until asked
    history.OnSecond();
    EXPECT_FALSE(history.isEmpty());
    const auto& days = history.days()->Days();
    ASSERT_EQ(days.size(), 3U);
    EXPECT_EQ(days[0].Header, QStringLiteral("Today"));
    ASSERT_EQ(days[0].Rows.size(), 2U);
    EXPECT_EQ(days[0].Rows[0].Message, QStringLiteral("Same second, added later"));
    EXPECT_EQ(days[0].Rows[0].Separator(), QString());
    EXPECT_EQ(days[0].Rows[1],
        (HistoryRowViewModel { QStringLiteral("09:30"), QStringLiteral("Warning"), QStringLiteral("Accent"),
            QStringLiteral("Daily limit"), QStringLiteral("Nearly there") }));
    EXPECT_EQ(days[0].Rows[1].Separator(), QStringLiteral("  \u00B7  "));
    EXPECT_EQ(days[1].Header, QStringLiteral("Sunday 10 Mar"));
    EXPECT_EQ(days[1].Rows[0].Time, QStringLiteral("02:00"));
    EXPECT_EQ(days[1].Rows[0].Kind, QStringLiteral("Blocked"));
    EXPECT_EQ(days[1].Rows[0].KindBrushKey, QStringLiteral("Danger"));
    EXPECT_EQ(days[2].Header, QStringLiteral("Tuesday 5 Mar"));
    EXPECT_EQ(days[2].Rows[0].Kind, QStringLiteral("Paused rules"));
    EXPECT_EQ(days[2].Rows[0].KindBrushKey, QStringLiteral("Muted"));

    QSignalSpy rebuilt(history.days(), &QAbstractItemModel::modelReset);
    history.OnSecond(); // the log did not change: no rebuild
    EXPECT_EQ(rebuilt.count(), 0);
    add(Today(), QDateTime(Today(), QTime(9, 59), Berlin()), AlertKind::Warning, "Games", "New");
    history.OnSecond();
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_EQ(history.days()->Days()[0].Rows[0].Message, QStringLiteral("New"));

    ArmedActionViewModel& clear = *history.clearAction();
    EXPECT_EQ(clear.actionLabel(), QStringLiteral("Clear history"));
    Finish(clear.Trigger());
    EXPECT_EQ(clear.actionLabel(), QStringLiteral("Click again to clear"));
    EXPECT_FALSE(history.isEmpty());
    Finish(clear.Trigger());
    EXPECT_TRUE(history.isEmpty());
    EXPECT_EQ(history.days()->count(), 0);
    EXPECT_TRUE(AlertsStore().GetRecent(10).empty());
}

TEST_F(UsageScreensTest, HistoryShowsTheNewestThreeHundred)
{
    for (int i = 0; i < 305; ++i) {
        AlertsStore().Add({ QDateTime(Today(), QTime(6, 0), Berlin()).addSecs(i), Today(), AlertKind::Warning,
            QStringLiteral("Games"), QString::number(i) });
    }
    HistoryPageViewModel history(AlertsStore(), Clock());
    history.OnShown();
    ASSERT_EQ(history.days()->count(), 1);
    EXPECT_EQ(history.days()->Days()[0].Rows.size(), 300U);
    EXPECT_EQ(history.days()->Days()[0].Rows.front().Message, QStringLiteral("304"));
    EXPECT_EQ(history.days()->Days()[0].Rows.back().Message, QStringLiteral("5"));
}

} // namespace
} // namespace qv::testing

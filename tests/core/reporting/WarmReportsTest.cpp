// One query kept and asked again, as the usage screens do, against a fresh history and query asked the
// same: the totals it keeps for finished days must follow every change that can reach them.

#include "core/reporting/ReportsFixture.h"
#include "guard/GuardGroup.h"
#include "reporting/ComputerUsageQuery.h"
#include "reporting/UsageHistory.h"
#include "storage/GuardStore.h"

#include <functional>
#include <gtest/gtest.h>

namespace qv::testing {
namespace {

const QDate kToday(2024, 6, 12); // a Wednesday

class WarmReportsTest : public HistoryFixture {
protected:
    void SetUp() override
    {
        HistoryFixture::SetUp();
        SetNow(kToday, QTime(12, 0));
        std::vector<ActivityEvent> events;
        // Forty days of use up to this morning, some of it across 05:00 into the next usage day.
        for (QDate day = kToday.addDays(-40); day <= kToday; day = day.addDays(1)) {
            const int n = static_cast<int>(day.toJulianDay() % 5);
            events.push_back(Ev(LocalTs(day, QTime(4, 50)), 1200, "notepad.exe", "notes.txt - Notepad"));
            events.push_back(Ev(LocalTs(day, QTime(9, 0)), 600 + 60 * n, "zoom.exe", "Zoom Meeting"));
            events.push_back(
                Ev(LocalTs(day, QTime(9, 30)), 900, "chrome.exe", "Inbox - mail.example.com - Google Chrome"));
            events.push_back(Ev(LocalTs(day, QTime(10, 0)), 300 * n, "chrome.exe", "Plan - Site 5 - Google Chrome"));
        }
        Store(events);
    }

    // Every report the warm query gives equals a fresh query's, which reads the rules through a store of
    // its own: nothing the rule store or the histories keep between asks can reach it.
    void ExpectAsFresh(ComputerUsageQuery& warm)
    {
        GuardStore guards(Db());
        UsageHistory history(Events(), guards, Clock());
        ComputerUsageQuery fresh(history);
        EXPECT_EQ(warm.Trend(), fresh.Trend());
        for (const UsageFilter view :
            { UsageFilter::All, UsageFilter::Websites, UsageFilter::Apps, UsageFilter::RuleApps }) {
            SCOPED_TRACE(static_cast<int>(view));
            for (const UsagePeriod period : { UsagePeriod::Week, UsagePeriod::Month, UsagePeriod::AllTime }) {
                const PeriodUsageReport expected = fresh.Period(period, std::nullopt, view, std::nullopt);
                const PeriodUsageReport got = warm.Period(period, std::nullopt, view, std::nullopt);
                EXPECT_EQ(got, expected) << got.toString().toStdString() << "\n" << expected.toString().toStdString();
            }
            const QDate today = Clock().GetUtcNow().toTimeZone(Berlin()).addSecs(-5 * 3600).date();
            for (const QDate day : { today, today.addDays(-1), today.addDays(-2) }) {
                EXPECT_EQ(warm.Day(day, view), fresh.Day(day, view)) << day.toString(Qt::ISODate).toStdString();
            }
        }
    }
};

TEST_F(WarmReportsTest, AQueryAskedAgainFollowsRuleEditsNewUseAndTheDayRoll)
{
    UsageHistory history(Events(), Guards(), Clock());
    ComputerUsageQuery warm(history);
    ExpectAsFresh(warm);

    GuardGroup group;
    group.Name = QStringLiteral("calls");
    group.Members = { GuardMember { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("zoom.exe") } };
    ActivityEvent growing = Ev(LocalTs(kToday, QTime(12, 0)), 5, "Code.exe", "main.cpp - Visual Studio Code");
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        { "a rule is added", [&] { Guards().SaveGroup(group); } },
        { "the rule also covers a site",
            [&] {
                group.Members.push_back(
                    GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("mail.example.com") });
                Guards().SaveGroup(group);
            } },
        { "a stretch begins", [&] { Events().Open(growing); } },
        { "the stretch grows",
            [&] {
                SetNow(kToday, QTime(12, 40));
                Events().Extend(growing.Id, 40 * 60);
            } },
        { "the stretch ends and another begins",
            [&] {
                Events().Close(growing.Id, 41 * 60);
                growing = Ev(LocalTs(kToday, QTime(12, 41)), 5, "zoom.exe", "Zoom Meeting");
                Events().Open(growing);
                SetNow(kToday, QTime(12, 42));
            } },
        { "the day rolls over with the stretch still growing",
            [&] {
                Events().Close(growing.Id, 60);
                growing = Ev(LocalTs(kToday.addDays(1), QTime(4, 58)), 5, "notepad.exe", "notes.txt - Notepad");
                Events().Open(growing);
                SetNow(kToday.addDays(1), QTime(5, 3));
                Events().Extend(growing.Id, 5 * 60);
            } },
        { "the stretch across the roll ends",
            [&] {
                Events().Close(growing.Id, 6 * 60);
                SetNow(kToday.addDays(1), QTime(5, 20));
            } },
        { "the rule is deleted", [&] { Guards().DeleteGroup(group.Id); } },
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        ExpectAsFresh(warm);
    }
}

// Histories made one after another, as each report screen makes its own, share the rules read once; the
// first history made after a rule edit works with the edited rules.
TEST_F(WarmReportsTest, AHistoryMadeAfterARuleEditReportsAsOneOverFreshlyReadRules)
{
    const QDate yesterday = kToday.addDays(-1);
    const auto dayReport = [&](GuardStore& guards) {
        UsageHistory history(Events(), guards, Clock());
        return ComputerUsageQuery(history).Day(yesterday, UsageFilter::RuleApps);
    };
    // Over a rule store of its own, which reads the rules as they are now.
    const auto freshReport = [&] {
        GuardStore guards(Db());
        return dayReport(guards);
    };
    const DayUsageReport before = dayReport(Guards());
    EXPECT_TRUE(before.Bars.Named.empty()) << "no rule yet";
    EXPECT_EQ(dayReport(Guards()), before);

    GuardGroup group;
    group.Name = QStringLiteral("calls");
    group.Members = { GuardMember { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("zoom.exe") },
        GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("mail.example.com") } };
    Guards().SaveGroup(group);
    const DayUsageReport edited = dayReport(Guards());
    EXPECT_EQ(edited, freshReport());
    EXPECT_EQ(edited.Bars.Named.size(), 2U) << edited.toString().toStdString();

    group.Members.pop_back();
    Guards().SaveGroup(group);
    const DayUsageReport narrowed = dayReport(Guards());
    EXPECT_EQ(narrowed, freshReport());
    EXPECT_EQ(narrowed.Bars.Named.size(), 1U) << narrowed.toString().toStdString();
}

} // namespace
} // namespace qv::testing

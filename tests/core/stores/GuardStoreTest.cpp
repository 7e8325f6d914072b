#include "storage/GuardStore.h"

#include "StoresFixture.h"

namespace qv {
namespace {

GuardMember Member(MatchType type, const char* pattern)
{
    return GuardMember { .MatchType = type, .Pattern = QString::fromUtf8(pattern) };
}

GuardGroup Group(const char* name, QList<GuardMember> members, int sortOrder = 0)
{
    GuardGroup group;
    group.Name = QString::fromUtf8(name);
    group.Color = QStringLiteral("#2563EB");
    group.Enabled = false;
    group.SortOrder = sortOrder;
    group.Config.RestrictEnabled = true;
    group.Config.RestrictAfterMinutes = 45;
    group.Members = std::move(members);
    return group;
}

QStringList Patterns(const GuardGroup& group)
{
    QStringList out;
    for (const GuardMember& m : group.Members) {
        out << QStringLiteral("%1:%2").arg(m.Id).arg(m.Pattern);
    }
    return out;
}

OpenRecord Visit(std::optional<qint64> group, qint64 ts, QDate day, OpenOutcome outcome, int used = 0)
{
    OpenRecord record;
    record.GroupId = group;
    record.Ts = ts;
    record.LocalDay = day;
    record.Outcome = outcome;
    record.UsedSec = used;
    return record;
}

class GuardStoreTest : public testing::StoresFixture {
protected:
    void SetUp() override
    {
        StoresFixture::SetUp();
        RawRun(QStringLiteral("DELETE FROM guard_member; DELETE FROM guard_group;")); // no starter rules
        m_store = std::make_unique<GuardStore>(Db());
    }
    void TearDown() override
    {
        m_store.reset();
        StoresFixture::TearDown();
    }
    GuardStore& Store() { return *m_store; }
    int RawCount(const char* table) const
    {
        int count = 0;
        Raw().Run(QStringLiteral("SELECT COUNT(*) FROM %1;").arg(QLatin1String(table)), SqliteParams(),
            [&](const SqliteStatement& row) { count = row.Int(0); });
        return count;
    }

    std::unique_ptr<GuardStore> m_store;
    const QDate m_day { 2024, 3, 10 };
};

TEST_F(GuardStoreTest, SavingANewGroupStoresTrimmedPatternsAndLeavesBlankMembersInTheObject)
{
    GuardGroup group = Group("Browsers",
        { Member(MatchType::AppExact, "  chrome.exe  "), Member(MatchType::AppContains, "   "),
            Member(MatchType::Website, "reddit.com") });
    const qint64 id = Store().SaveGroup(group);
    EXPECT_GT(id, 0);
    EXPECT_EQ(group.Id, id);
    EXPECT_EQ(Store().Version(), 1);
    EXPECT_EQ(group.Members[1].Id, 0) << "the blank member is neither stored nor removed";
    EXPECT_EQ(group.Members[1].Pattern, QStringLiteral("   "));
    EXPECT_EQ(group.Members[0].GroupId, id);

    const QList<GuardGroup> groups = Store().GetGroups();
    ASSERT_EQ(groups.size(), 1);
    const GuardGroup& read = groups[0];
    EXPECT_EQ(read.Name, QStringLiteral("Browsers"));
    EXPECT_EQ(read.Color, QStringLiteral("#2563EB"));
    EXPECT_FALSE(read.Enabled);
    EXPECT_EQ(read.Config.ToJson(), group.Config.ToJson());
    EXPECT_EQ(read.Config.RestrictAfterMinutes, 45);
    EXPECT_EQ(Patterns(read),
        (QStringList { QStringLiteral("%1:chrome.exe").arg(group.Members[0].Id),
            QStringLiteral("%1:reddit.com").arg(group.Members[2].Id) }));
    EXPECT_EQ(read.Members[1].MatchType, MatchType::Website);
}

TEST_F(GuardStoreTest, SavingAnExistingGroupReplacesAllItsMembers)
{
    GuardGroup group
        = Group("Games", { Member(MatchType::AppExact, "steam.exe"), Member(MatchType::Website, "x.com") });
    Store().SaveGroup(group);
    const qint64 oldFirst = group.Members[0].Id;
    std::swap(group.Members[0], group.Members[1]);
    group.Name = QStringLiteral("Games and X");
    group.Enabled = true;
    EXPECT_EQ(Store().SaveGroup(group), group.Id);
    EXPECT_EQ(Store().Version(), 2);

    const GuardGroup read = Store().GetGroups().at(0);
    EXPECT_EQ(read.Name, QStringLiteral("Games and X"));
    EXPECT_TRUE(read.Enabled);
    EXPECT_EQ(RawCount("guard_member"), 2);
    EXPECT_EQ(read.Members[0].Pattern, QStringLiteral("x.com")) << "members come back in their new id order";
    EXPECT_GT(read.Members[0].Id, oldFirst);
    EXPECT_EQ(read.Members, group.Members);
}

TEST_F(GuardStoreTest, SavingAGroupWhoseRowIsGoneFailsWithOrWithoutMembers)
{
    for (const bool withMembers : { true, false }) {
        SCOPED_TRACE(withMembers ? "with members" : "without members");
        GuardGroup group = Group("Gone", {});
        if (withMembers) {
            group.Members = { Member(MatchType::Website, "news.example") };
        }
        Store().SaveGroup(group);
        const qint64 id = group.Id;
        RawRun(QStringLiteral("DELETE FROM guard_member; DELETE FROM guard_group;")); // e.g. another screen
        const qint64 version = Store().Version();

        group.Name = QStringLiteral("Renamed");
        try {
            Store().SaveGroup(group);
            ADD_FAILURE() << "a stale save must fail";
        } catch (const SqliteError& error) {
            EXPECT_EQ(error.Code(), 19) << "a violated reference, like the foreign key of a member insert";
        }
        EXPECT_EQ(Store().Version(), version);
        EXPECT_EQ(group.Id, id);
        EXPECT_EQ(RawCount("guard_group"), 0);
        EXPECT_EQ(RawCount("guard_member"), 0);
    }
}

TEST_F(GuardStoreTest, AFailedSaveRollsBackAndLeavesTheObjectsIdsAlone)
{
    FailWrites(QStringLiteral("guard_member"));
    GuardGroup group = Group("New", { Member(MatchType::Website, "a.example") });
    EXPECT_THROW(Store().SaveGroup(group), SqliteError);
    EXPECT_EQ(group.Id, 0) << "a rolled-back id would make the next save a stale one";
    EXPECT_EQ(group.Members[0].Id, 0);
    EXPECT_EQ(Store().Version(), 0);
    EXPECT_EQ(RawCount("guard_group"), 0);

    HealWrites(QStringLiteral("guard_member"));
    EXPECT_GT(Store().SaveGroup(group), 0) << "the retry inserts the group afresh";
    EXPECT_EQ(Store().GetGroups().size(), 1);
}

TEST_F(GuardStoreTest, DeletingAGroupTakesItsMembersAndLoggedRowsAlong)
{
    GuardGroup keep = Group("Keep", { Member(MatchType::Website, "k.example") }, 1);
    GuardGroup drop = Group("Drop", { Member(MatchType::Website, "d.example") }, 0);
    Store().SaveGroup(keep);
    Store().SaveGroup(drop);
    OpenRecord dropped = Visit(drop.Id, 100, m_day, OpenOutcome::Opened);
    OpenRecord kept = Visit(keep.Id, 100, m_day, OpenOutcome::Opened);
    Store().LogOpen(dropped);
    Store().LogOpen(kept);

    Store().DeleteGroup(drop.Id);
    EXPECT_EQ(Store().Version(), 3);
    ASSERT_EQ(Store().GetGroups().size(), 1);
    EXPECT_EQ(RawCount("guard_member"), 1);
    EXPECT_EQ(Store().GetOpens(m_day, m_day).size(), 1U);

    Store().DeleteGroup(12345);
    EXPECT_EQ(Store().Version(), 4) << "deleting an absent id still counts as a change";
}

TEST_F(GuardStoreTest, RuleWebsitesFollowTheVersion)
{
    EXPECT_TRUE(Store().RuleWebsites().isEmpty());
    GuardGroup group
        = Group("Sites", { Member(MatchType::Website, "a.example"), Member(MatchType::AppExact, "a.exe") });
    Store().SaveGroup(group);
    GuardGroup other
        = Group("More", { Member(MatchType::Website, "a.example"), Member(MatchType::Website, "b.example") }, 1);
    Store().SaveGroup(other); // disabled, still counted; duplicates kept
    const QStringList first = Store().RuleWebsites();
    EXPECT_EQ(first, (QStringList { "a.example", "a.example", "b.example" }));

    // Written behind the store's back: not seen until the version moves.
    RawRun(
        QStringLiteral("INSERT INTO guard_member(group_id, match_type, pattern) VALUES ($g, 'Website', 'c.example');"),
        SqliteParams().Add("$g", group.Id));
    const QStringList second = Store().RuleWebsites();
    EXPECT_TRUE(second.isSharedWith(first)) << "the same list until the next change";
    Store().DeleteGroup(other.Id);
    EXPECT_EQ(Store().RuleWebsites(), (QStringList { "a.example", "c.example" }));
}

TEST_F(GuardStoreTest, TheSharedGroupsFollowTheVersion)
{
    EXPECT_TRUE(Store().Groups()->isEmpty());
    GuardGroup group
        = Group("Sites", { Member(MatchType::Website, "a.example"), Member(MatchType::AppExact, "a.exe") });
    Store().SaveGroup(group);
    const std::shared_ptr<const QList<GuardGroup>> first = Store().Groups();
    EXPECT_EQ(*first, Store().GetGroups());

    // Written behind the store's back: not seen until the version moves.
    RawRun(
        QStringLiteral("INSERT INTO guard_member(group_id, match_type, pattern) VALUES ($g, 'Website', 'c.example');"),
        SqliteParams().Add("$g", group.Id));
    EXPECT_EQ(Store().Groups(), first) << "the same list until the next change";
    GuardGroup other = Group("More", { Member(MatchType::TitleContains, "plan") });
    Store().SaveGroup(other);
    const std::shared_ptr<const QList<GuardGroup>> second = Store().Groups();
    EXPECT_NE(second, first);
    EXPECT_EQ(*second, Store().GetGroups());
    EXPECT_EQ(second->size(), 2);
    EXPECT_EQ(first->size(), 1) << "a list handed out never changes";
    EXPECT_EQ(Store().RuleWebsites(), (QStringList { "a.example", "c.example" }));
    Store().DeleteGroup(other.Id);
    EXPECT_EQ(Store().Groups()->size(), 1);
}

TEST_F(GuardStoreTest, MemberRowsOfUnknownTypeAndUnreadableConfigsAreTolerated)
{
    RawRun(
        QStringLiteral("INSERT INTO guard_group(id, name, config_json) VALUES (7, 'Raw', 'not json');"
                       "INSERT INTO guard_member(group_id, match_type, pattern) VALUES (7, 'Website', 'one.example');"
                       "INSERT INTO guard_member(group_id, match_type, pattern) VALUES (7, '4', 'two.example');"
                       "INSERT INTO guard_member(group_id, match_type, pattern) VALUES (7, 'Site', 'three.example');"));
    const QList<GuardGroup> groups = Store().GetGroups();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].Config, GroupConfig());
    EXPECT_EQ(groups[0].Color, QStringLiteral("#C2410C"));
    EXPECT_TRUE(groups[0].Enabled);
    ASSERT_EQ(groups[0].Members.size(), 2);
    EXPECT_EQ(groups[0].Members[1].MatchType, MatchType::Website);
    EXPECT_EQ(groups[0].Members[1].Pattern, QStringLiteral("two.example"));
}

TEST_F(GuardStoreTest, StatsCountOutcomesPerGroupAndDay)
{
    GuardGroup a = Group("A", {});
    GuardGroup b = Group("B", {});
    Store().SaveGroup(a);
    Store().SaveGroup(b);
    const QDate next = m_day.addDays(1);
    struct Row {
        std::optional<qint64> group;
        QDate day;
        OpenOutcome outcome;
        int used;
    };
    const std::vector<Row> rows {
        { a.Id, m_day, OpenOutcome::Opened, 600 }, { a.Id, m_day, OpenOutcome::Overridden, 0 },
        { a.Id, m_day, OpenOutcome::Overridden, 0 }, { a.Id, m_day, OpenOutcome::QuickDisable, 0 },
        { b.Id, m_day, OpenOutcome::Skipped, 5 }, { b.Id, m_day, OpenOutcome::Blocked, 0 },
        { a.Id, next, OpenOutcome::Skipped, 0 }, { std::nullopt, m_day, OpenOutcome::QuickDisable, 0 },
        { a.Id, m_day.addDays(5), OpenOutcome::Opened, 60 }, // outside the range
    };
    for (const Row& row : rows) {
        OpenRecord record = Visit(row.group, 1000, row.day, row.outcome, row.used);
        Store().LogOpen(record);
    }
    const std::vector<GroupDayStats> stats = Store().GetStats(m_day, next);
    const std::vector<GroupDayStats> expected {
        { .GroupId = a.Id, .Day = m_day, .Opens = 3, .Skips = 0, .Overrides = 2, .Blocks = 0, .UsedSec = 600 },
        { .GroupId = b.Id, .Day = m_day, .Opens = 0, .Skips = 1, .Overrides = 0, .Blocks = 1, .UsedSec = 5 },
        { .GroupId = a.Id, .Day = next, .Opens = 0, .Skips = 1, .Overrides = 0, .Blocks = 0, .UsedSec = 0 },
    };
    EXPECT_EQ(stats, expected);
    EXPECT_TRUE(Store().PausedOn(m_day));
    EXPECT_FALSE(Store().PausedOn(next));
}

TEST_F(GuardStoreTest, LoggedVisitsReadBackInTimeOrder)
{
    GuardGroup a = Group("A", {});
    Store().SaveGroup(a);
    OpenRecord late = Visit(a.Id, 2000, m_day, OpenOutcome::Skipped);
    late.Tier = 3;
    late.Reason = LimitReason::Blocked;
    late.WaitSec = 15;
    late.SessionSec = 600;
    late.Target = QStringLiteral("chrome.exe · Reddit");
    OpenRecord early = Visit(std::nullopt, 1000, m_day, OpenOutcome::QuickDisable);
    EXPECT_GT(Store().LogOpen(late), 0);
    const qint64 earlyId = Store().LogOpen(early);
    EXPECT_EQ(earlyId, early.Id);
    Store().UpdateUsed(late.Id, 42);
    late.UsedSec = 42;
    EXPECT_EQ(Store().GetOpens(m_day, m_day), (std::vector<OpenRecord> { early, late }));

    // Texts of earlier versions: a number names a member; anything else reads as the first member.
    RawRun(QStringLiteral("INSERT INTO guard_open(group_id, ts, local_day, outcome, reason) "
                          "VALUES (NULL, 3000, '2024-03-10', '3', 'Nonsense');"));
    const OpenRecord old = Store().GetOpens(m_day, m_day).back();
    EXPECT_EQ(old.Outcome, OpenOutcome::Blocked);
    EXPECT_EQ(old.Reason, LimitReason::None);
    RawRun(QStringLiteral("UPDATE guard_open SET outcome = 'Vanished' WHERE ts = 3000;"));
    EXPECT_EQ(Store().GetOpens(m_day, m_day).back().Outcome, OpenOutcome::Opened);

    // A day text that sorts into the range but is no day key fails the read.
    RawRun(QStringLiteral("INSERT INTO guard_open(group_id, ts, local_day, outcome) VALUES ($g, 4000, '2024-03-10x', "
                          "'Opened');"),
        SqliteParams().Add("$g", a.Id));
    EXPECT_NO_THROW(Store().GetOpens(m_day, m_day));
    EXPECT_THROW(Store().GetOpens(m_day, m_day.addDays(1)), std::invalid_argument);
    EXPECT_THROW(Store().GetStats(m_day, m_day.addDays(1)), std::invalid_argument);
}

TEST_F(GuardStoreTest, FailedVisitWritesReportAndDoNotThrow)
{
    OpenRecord saved = Visit(std::nullopt, 500, m_day, OpenOutcome::Opened);
    Store().LogOpen(saved);
    FailWrites(QStringLiteral("guard_open"));
    OpenRecord record = Visit(std::nullopt, 1000, m_day, OpenOutcome::QuickDisable);
    record.Id = 99;
    EXPECT_EQ(Store().LogOpen(record), 0);
    EXPECT_EQ(record.Id, 0);
    EXPECT_EQ(SaveFailures(), 1);
    Store().UpdateUsed(0, 30);
    EXPECT_EQ(SaveFailures(), 1) << "id 0 matches no row, so nothing was written or failed";
    Store().UpdateUsed(saved.Id, 30);
    EXPECT_EQ(SaveFailures(), 2);
    HealWrites(QStringLiteral("guard_open"));
    EXPECT_EQ(Store().GetOpens(m_day, m_day), std::vector<OpenRecord> { saved });
}

} // namespace
} // namespace qv

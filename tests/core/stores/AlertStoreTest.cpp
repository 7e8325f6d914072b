#include "storage/AlertStore.h"

#include "StoresFixture.h"

#include <QTimeZone>

namespace qv {
namespace {

const QDateTime Noon = QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC);

AlertRecord Alert(const QDateTime& when, AlertKind kind, const char* source, const char* message = "m")
{
    return AlertRecord { .When = when,
        .Day = when.date(),
        .Kind = kind,
        .Source = QString::fromUtf8(source),
        .Message = QString::fromUtf8(message) };
}

class AlertStoreTest : public testing::StoresFixture {
protected:
    void SetUp() override
    {
        StoresFixture::SetUp();
        m_store = std::make_unique<AlertStore>(Db());
    }
    void TearDown() override
    {
        m_store.reset();
        StoresFixture::TearDown();
    }
    AlertStore& Store() { return *m_store; }
    std::unique_ptr<AlertStore> m_store;
};

TEST_F(AlertStoreTest, RecentEntriesComeNewestFirstAndTiesByInsertion)
{
    const AlertRecord first = Alert(Noon, AlertKind::Warning, "Social media", "first");
    const AlertRecord second = Alert(Noon, AlertKind::Block, "Social media", "second");
    const AlertRecord older = Alert(Noon.addSecs(-60), AlertKind::Pause, "Pause", "older");
    // An offset of its own is kept as the same instant; fractions of a second are dropped.
    const AlertRecord withMs = Alert(
        QDateTime(QDate(2024, 3, 10), QTime(14, 0, 1, 700), QTimeZone(7200)), AlertKind::Warning, "Daily limit", "ms");
    for (const AlertRecord& record : { older, first, second, withMs }) {
        Store().Add(record);
    }
    EXPECT_EQ(Store().Version(), 4);

    AlertRecord withMsRead = withMs;
    withMsRead.When = Noon.addSecs(1);
    EXPECT_EQ(Store().GetRecent(300), (std::vector<AlertRecord> { withMsRead, second, first, older }));
    EXPECT_EQ(Store().GetRecent(2).size(), 2U);
    EXPECT_EQ(Store().GetRecent(2).front().When.timeSpec(), Qt::UTC);
}

TEST_F(AlertStoreTest, KindTextsByNameOrNumberAndAnythingElseAsWarning)
{
    struct Case {
        const char* text;
        AlertKind kind;
    };
    const std::vector<Case> cases { { "Block", AlertKind::Block }, { "1", AlertKind::Block },
        { "Pause", AlertKind::Pause }, { "Nonsense", AlertKind::Warning }, { "block", AlertKind::Warning },
        { "7", AlertKind::Warning } };
    for (const Case& c : cases) {
        RawRun(QStringLiteral("DELETE FROM alert_log;"
                              "INSERT INTO alert_log(ts, local_day, kind, source) VALUES (1, '2024-03-10', $k, 's');"),
            SqliteParams().Add("$k", c.text));
        EXPECT_EQ(Store().GetRecent(1).at(0).Kind, c.kind) << c.text;
    }
    RawRun(QStringLiteral("UPDATE alert_log SET local_day = '10.03.2024';"));
    EXPECT_THROW(Store().GetRecent(1), std::invalid_argument);
}

TEST_F(AlertStoreTest, LastRaisedMatchesKindAndSourceExactly)
{
    EXPECT_FALSE(Store().LastRaised(AlertKind::Block, QStringLiteral("Games")));
    Store().Add(Alert(Noon, AlertKind::Block, "Games"));
    Store().Add(Alert(Noon.addSecs(300), AlertKind::Block, "Games"));
    Store().Add(Alert(Noon.addSecs(900), AlertKind::Warning, "Games"));
    Store().Add(Alert(Noon.addSecs(900), AlertKind::Block, "games"));
    EXPECT_EQ(Store().LastRaised(AlertKind::Block, QStringLiteral("Games")), Noon.addSecs(300));
    EXPECT_FALSE(Store().LastRaised(AlertKind::Pause, QStringLiteral("Games")));
}

TEST_F(AlertStoreTest, FailedAddIsReportedAndFailedClearThrows)
{
    Store().Add(Alert(Noon, AlertKind::Warning, "Alarm"));
    FailWrites(QStringLiteral("alert_log"));
    Store().Add(Alert(Noon, AlertKind::Warning, "Alarm"));
    EXPECT_EQ(SaveFailures(), 1);
    EXPECT_EQ(Store().Version(), 1);
    EXPECT_THROW(Store().Clear(), SqliteError);
    EXPECT_EQ(Store().Version(), 1);

    HealWrites(QStringLiteral("alert_log"));
    Store().Clear();
    EXPECT_EQ(Store().Version(), 2);
    EXPECT_TRUE(Store().GetRecent(300).empty());
}

TEST(AlertRecordTest, PrintsItsMembersInOrder)
{
    const AlertRecord record
        = Alert(QDateTime(QDate(2024, 3, 9), QTime(4, 30, 5), Qt::UTC), AlertKind::Pause, "Pause", "Paused");
    EXPECT_EQ(record.toString(),
        QStringLiteral(
            "AlertRecord { When = 03/09/2024 04:30:05 +00:00, Day = 03/09/2024, Kind = Pause, Source = Pause, "
            "Message = Paused }"));
}

} // namespace
} // namespace qv

#include "alerts/AlertLog.h"

#include "common/ManualClock.h"
#include "core/stores/StoresFixture.h"
#include "storage/AlertStore.h"

#include <gtest/gtest.h>

namespace qv::testing {
namespace {

class AlertLogTest : public StoresFixture {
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

    std::size_t Count() { return m_store->GetRecent(100).size(); }

    ManualClock m_clock { QDateTime(QDate(2024, 3, 11), QTime(12, 0, 0, 400), QTimeZone("Europe/Berlin")),
        QTimeZone("Europe/Berlin") };
    std::unique_ptr<AlertStore> m_store;
};

TEST_F(AlertLogTest, ABlockOfOneSourceIsWrittenAtMostEveryTenMinutes)
{
    AlertLog log(*m_store, m_clock);
    const QString daily = QStringLiteral("Daily limit");
    log.Record(AlertKind::Block, daily, QStringLiteral("m"));
    // 599 s after the stored time (whole seconds) nothing; 600 s after it, a second entry.
    m_clock.advance(std::chrono::milliseconds(599'000 - 400));
    log.Record(AlertKind::Block, daily, QStringLiteral("m"));
    EXPECT_EQ(Count(), 1u);
    log.Record(AlertKind::Block, QStringLiteral("Alarm"), QStringLiteral("m")); // another source
    EXPECT_EQ(Count(), 2u);
    m_clock.advance(std::chrono::seconds(1));
    log.Record(AlertKind::Block, daily, QStringLiteral("m"));
    EXPECT_EQ(Count(), 3u);
}

TEST_F(AlertLogTest, WarningsAreAlwaysWrittenAndBlocksWaitOutAClockSetBack)
{
    AlertLog log(*m_store, m_clock);
    log.Record(AlertKind::Warning, QStringLiteral("Video"), QStringLiteral("a"));
    m_clock.advance(std::chrono::seconds(1));
    log.Record(AlertKind::Warning, QStringLiteral("Video"), QStringLiteral("b"));
    EXPECT_EQ(Count(), 2u);

    log.Record(AlertKind::Block, QStringLiteral("Video"), QStringLiteral("c"));
    m_clock.advance(-std::chrono::hours(1));
    log.Record(AlertKind::Block, QStringLiteral("Video"), QStringLiteral("d"));
    EXPECT_EQ(Count(), 3u);
}

TEST_F(AlertLogTest, AnEntryBefore5AmBelongsToThePreviousDay)
{
    m_clock.setUtcNow(QDateTime(QDate(2024, 3, 11), QTime(4, 30), QTimeZone("Europe/Berlin")));
    AlertLog(*m_store, m_clock).Record(AlertKind::Warning, QStringLiteral("Video"), QStringLiteral("m"));
    const auto entries = m_store->GetRecent(1);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Day, QDate(2024, 3, 10));
    EXPECT_EQ(entries[0].Source, QStringLiteral("Video"));
}

} // namespace
} // namespace qv::testing

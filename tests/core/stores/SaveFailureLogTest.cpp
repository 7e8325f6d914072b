#include "storage/SaveFailureLog.h"

#include "StoresFixture.h"
#include "common/Log.h"
#include "common/ManualClock.h"

namespace qv {
namespace {

class SaveFailureLogTest : public testing::StoresFixture {
protected:
    void TearDown() override
    {
        Log::WriteTo(QString());
        StoresFixture::TearDown();
    }
    int Entries() const
    {
        return static_cast<int>(ReadFile(Path("app.log")).count("ERROR saving to disk failed; kept in memory: "));
    }
};

TEST_F(SaveFailureLogTest, LogsTheFirstFailureAndThenAtMostOnceEveryTenMinutes)
{
    Log::WriteTo(Path("app.log"));
    ManualClock clock(QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC), QTimeZone::utc());
    const SaveFailureLog log(Db(), clock);
    const SqliteError error(13, QStringLiteral("database or disk is full"));

    // (minutes since the first failure, entries expected after it)
    const std::vector<std::pair<int, int>> steps { { 0, 1 }, { 1, 1 }, { 9, 1 }, { 10, 2 }, { 19, 2 }, { 25, 3 } };
    int elapsed = 0;
    for (const auto& [minute, entries] : steps) {
        clock.advance(std::chrono::minutes(minute - elapsed));
        elapsed = minute;
        Db().ReportSaveFailure(error);
        EXPECT_EQ(Entries(), entries) << "at minute " << minute;
    }
    EXPECT_TRUE(ReadFile(Path("app.log")).contains("database or disk is full"));
}

} // namespace
} // namespace qv

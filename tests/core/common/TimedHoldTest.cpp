#include "common/TimedHold.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace qv {
namespace {

// A hold of 120 s from 10:00:00: a time a late sample's slack before its beginning is still
// inside, a time clearly before it means the clock was set back, and its end is outside.
TEST(TimedHoldTest, CoversFromALateSamplesSlackBeforeItsBeginningToItsEnd)
{
    const QDateTime since(QDate(2024, 3, 11), QTime(10, 0), QTimeZone("Europe/Berlin"));
    const TimedHold hold(since, std::chrono::seconds(120));
    const qint64 slack = TimedHold::kLateSampleSlack.count();
    struct Row {
        qint64 offsetSec;
        bool covered;
    };
    for (const Row& row : { Row { -3 * 3600, false }, Row { -slack - 1, false }, Row { -slack, true }, Row { 0, true },
             Row { 119, true }, Row { 120, false } }) {
        EXPECT_EQ(hold.Covers(since.addSecs(row.offsetSec)), row.covered) << row.offsetSec;
    }
    EXPECT_EQ(hold.Until(), since.addSecs(120));
    EXPECT_EQ(hold.Until().timeZone(), since.timeZone());
}

} // namespace
} // namespace qv

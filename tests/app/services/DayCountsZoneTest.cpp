#include "app/services/ServicesFixture.h"
#include "guard/GuardEngine.h"
#include "guard/SnoozeConfig.h"
#include "services/EmergencyBypassService.h"
#include "snooze/SnoozeCounter.h"
#include "storage/SettingKeys.h"

#include <QTimeZone>
#include <functional>
#include <gtest/gtest.h>

namespace qv {
namespace {

using testing::ServicesFixture;

// The day's ways out, each counted per usage day, through a round trip of time zones: a zone further
// west moves the usage day back, and that gives nothing back; only the next usage day does.
class DayCountsZoneTest : public ServicesFixture {
protected:
    // A start of the program in the zone at the UTC moment.
    void StartIn(const char* zone, QDate date, QTime utc)
    {
        Clock().setZone(QTimeZone(zone));
        Clock().setUtcNow(QDateTime(date, utc, QTimeZone::utc()));
    }
};

struct CountCase {
    const char* name;
    int max;
    std::function<void()> setUp;
    std::function<bool()> spend; // spends one; false when refused
    std::function<int()> left; // as a new run of the program reads it
};

TEST_F(DayCountsZoneTest, ADayThatGoesBackGivesNoCountBackAndTheNextDayDoes)
{
    SnoozeConfig snooze;
    snooze.Enabled = true;
    snooze.SetMax(2);
    const auto snoozes = [&](const char* id) {
        return CountCase { id, 2, nullptr,
            [this, id] {
                SnoozeCounter(Db(), Clock()).Spend(QString::fromLatin1(id));
                return true;
            },
            [this, id, snooze] {
                return SnoozeCounter(Db(), Clock()).Offer(QString::fromLatin1(id), snooze, 5).Remaining;
            } };
    };
    const CountCase cases[] = {
        snoozes("rule.7.block"),
        snoozes("daily.block"),
        snoozes("alarm.a.block"),
        { "emergency shakes", 2,
            [this] {
                Settings().SetEmergencyBypassEnabled(true);
                Settings().SetEmergencyBypassMax(2);
            },
            [this] { return EmergencyBypassService(Db(), Settings(), Clock()).TryConsume(); },
            [this] { return EmergencyBypassService(Db(), Settings(), Clock()).Remaining(); } },
        { "the daily pause", 1, nullptr,
            [this] {
                const bool was = Engine().PauseUsedToday();
                Engine().QuickDisable(5);
                Engine().CancelQuickDisable();
                return !was && Engine().PauseUsedToday();
            },
            [this] { return Engine().PauseUsedToday() ? 0 : 1; } },
    };
    QDate day(2024, 3, 11);
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        day = day.addDays(2);
        if (c.setUp) {
            c.setUp();
        }
        // 10:00 in UTC is the usage day `day`; 03:00 in Los Angeles (UTC-7) still the one before.
        StartIn("UTC", day, QTime(10, 0));
        ASSERT_EQ(c.left(), c.max);
        ASSERT_TRUE(c.spend());
        EXPECT_EQ(c.left(), c.max - 1);

        StartIn("America/Los_Angeles", day, QTime(10, 5));
        EXPECT_EQ(c.left(), c.max - 1) << "an earlier usage day keeps the count";
        if (c.max > 1) {
            EXPECT_TRUE(c.spend());
        }
        EXPECT_EQ(c.left(), 0);
        EXPECT_FALSE(c.max == 1 && c.spend()) << "nothing is left to spend";

        StartIn("UTC", day, QTime(10, 10));
        EXPECT_EQ(c.left(), 0) << "back in UTC nothing came back";
        StartIn("America/Los_Angeles", day, QTime(10, 15));
        EXPECT_EQ(c.left(), 0);

        StartIn("UTC", day.addDays(1), QTime(5, 0));
        EXPECT_EQ(c.left(), c.max) << "the next usage day starts afresh";
    }
    // A count spent on the earlier day is kept under the later stored day until that day is passed.
    EXPECT_EQ(Db().GetSetting(SettingKeys::SnoozeBudgetUsedDay), QStringLiteral("2024-03-17"));
    EXPECT_EQ(Db().GetSetting(SettingKeys::EmergencyBypassUsedDay), QStringLiteral("2024-03-19"));
}

} // namespace
} // namespace qv

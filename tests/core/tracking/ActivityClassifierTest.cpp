#include "monitoring/ActivityClassifier.h"

#include "core/storage/StorageFixture.h"
#include "monitoring/IdleThreshold.h"
#include "storage/AppDatabase.h"
#include "storage/SettingsTable.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

namespace qv {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(ActivityClassifierTest, ActiveOnlyWhenUnlockedAndStrictlyBelowTheThreshold)
{
    struct Case {
        bool locked;
        TimeSpan idle;
        int threshold;
        ActivityState expected;
    };
    const Case cases[] = {
        { false, TimeSpan(0), 120, ActivityState::Active },
        { false, milliseconds(119'900), 120, ActivityState::Active },
        { false, seconds(120) - TimeSpan(1), 120, ActivityState::Active },
        { false, seconds(120), 120, ActivityState::Idle },
        { false, seconds(121), 120, ActivityState::Idle },
        { true, TimeSpan(0), 120, ActivityState::Idle },
        { true, seconds(5), 300, ActivityState::Idle },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ActivityClassifier::Classify(c.locked, c.idle, c.threshold), c.expected)
            << "locked " << c.locked << ", idle " << c.idle.count() << " x 100 ns, threshold " << c.threshold;
    }
}

TEST(IdleThresholdTest, StoredTextGivesAtLeastTenOrTheDefault)
{
    struct Case {
        QString text;
        int expected;
    };
    const Case cases[] = {
        { QString(), 120 },
        { QStringLiteral(""), 120 },
        { QStringLiteral("abc"), 120 },
        { QStringLiteral("12.5"), 120 },
        { QStringLiteral("1 2"), 120 },
        { QStringLiteral("+"), 120 },
        { QStringLiteral("99999999999"), 120 },
        { QStringLiteral("5"), 10 },
        { QStringLiteral("-30"), 10 },
        { QStringLiteral("10"), 10 },
        { QStringLiteral("  300  "), 300 },
        { QStringLiteral("+45"), 45 },
        // Only the white space every setting's integer may carry; a no-break space is none of it.
        { QStringLiteral("\t300\r\n"), 300 },
        { QStringLiteral("300\u00A0"), 120 },
        { QStringLiteral("\u00A0300"), 120 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IdleThreshold::FromText(c.text), c.expected) << '"' << c.text.toStdString() << '"';
        EXPECT_EQ(std::max(SettingsTable::ParseInt(c.text).value_or(120), 10), c.expected)
            << "the settings read it alike: \"" << c.text.toStdString() << '"';
    }
}

class IdleThresholdLoadTest : public testing::StorageFixture { };

TEST_F(IdleThresholdLoadTest, ReadsTheSetting)
{
    AppDatabase database(DbPath());
    database.Initialize();
    database.Execute(QStringLiteral("DELETE FROM setting WHERE key = 'idle_threshold_sec';"));
    AppDatabase fresh(DbPath()); // no cached value
    EXPECT_EQ(IdleThreshold::Load(fresh), 120) << "no row";
    fresh.SetSetting(QStringLiteral("idle_threshold_sec"), QStringLiteral(" 300 "));
    EXPECT_EQ(IdleThreshold::Load(fresh), 300);
    fresh.SetSetting(QStringLiteral("idle_threshold_sec"), QStringLiteral("5"));
    EXPECT_EQ(IdleThreshold::Load(fresh), 10);
}

} // namespace
} // namespace qv

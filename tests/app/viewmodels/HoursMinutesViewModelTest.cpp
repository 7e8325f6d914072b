#include "viewmodels/HoursMinutesViewModel.h"

#include "GuiApp.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qv {
namespace {

// An owner with bounds 1..1440 minutes (changeable, as the settings lock changes them) that
// remembers what it was handed.
class HoursMinutesTest : public ::testing::Test {
protected:
    HoursMinutesTest() { editor.Show(60); }

    NumberBounds bounds { 1, 1440 };
    QList<double> applied;
    HoursMinutesViewModel editor { [this] { return bounds; }, [this](double total) { applied << total; } };
};

TEST_F(HoursMinutesTest, ShowSplitsTheTotalWithoutHandingItToTheOwner)
{
    editor.Show(135);
    EXPECT_EQ(editor.hours(), 2);
    EXPECT_EQ(editor.minutes(), 15);
    EXPECT_TRUE(applied.isEmpty());
}

TEST_F(HoursMinutesTest, HoursBoundsRunToTheWholeHoursOfTheMaximum)
{
    EXPECT_EQ(editor.hoursBounds(), NumberBounds(0, 24));
    bounds = NumberBounds::AtMost(1, 1440, 150);
    EXPECT_EQ(editor.hoursBounds(), NumberBounds(0, 2));
}

TEST_F(HoursMinutesTest, MinutesBoundsBorrowAndCarryExceptAtTheEnds)
{
    const struct {
        double total;
        NumberBounds expected;
    } cases[] = {
        { 1440, { -5, 0 } }, // top hour: up to the maximum's rest
        { 30, { 1, 60 } }, // no hours: from the minimum
        { 180, { -5, 60 } },
    };
    for (const auto& c : cases) {
        editor.Show(c.total);
        const NumberBounds actual = editor.minutesBounds();
        EXPECT_EQ(actual, c.expected) << c.total << " gave " << actual.minimum() << ".." << actual.maximum();
    }
}

TEST_F(HoursMinutesTest, MinutesBorrowFromAndCarryIntoTheHours)
{
    editor.setMinutes(-5);
    EXPECT_EQ(editor.hours(), 0);
    EXPECT_EQ(editor.minutes(), 55);
    editor.setMinutes(60);
    EXPECT_EQ(editor.hours(), 1);
    EXPECT_EQ(editor.minutes(), 0);
    EXPECT_EQ(applied, (QList<double> { 55, 60 }));
}

TEST_F(HoursMinutesTest, TotalsOutsideTheBoundsAreClamped)
{
    editor.Show(0);
    editor.setHours(30);
    EXPECT_EQ(editor.hours(), 24);
    EXPECT_EQ(editor.minutes(), 0);
    EXPECT_EQ(applied, QList<double> { 1440 });

    editor.setHours(0);
    EXPECT_EQ(editor.minutes(), 1);
    EXPECT_EQ(applied.back(), 1);
}

TEST_F(HoursMinutesTest, AnUnchangedValueDoesNothing)
{
    QSignalSpy hours(&editor, &HoursMinutesViewModel::hoursChanged);
    editor.setHours(1);
    editor.setMinutes(0);
    EXPECT_EQ(hours.count(), 0);
    EXPECT_TRUE(applied.isEmpty());
}

TEST_F(HoursMinutesTest, AnEditAnnouncesTheFieldAfterHandingTheTotalOn)
{
    QStringList order;
    QObject::connect(&editor, &HoursMinutesViewModel::minutesChanged,
        [&] { order << QStringLiteral("minutes ") + QString::number(editor.minutes()); });
    QObject::connect(&editor, &HoursMinutesViewModel::minutesBoundsChanged, [&] { order << QStringLiteral("bounds"); });
    editor.setMinutes(20);
    EXPECT_EQ(order, (QStringList { QStringLiteral("bounds"), QStringLiteral("minutes 20") }));
    EXPECT_EQ(applied, QList<double> { 80 });
}

TEST_F(HoursMinutesTest, RefreshBoundsAnnouncesHoursThenMinutesBounds)
{
    QStringList order;
    QObject::connect(&editor, &HoursMinutesViewModel::hoursBoundsChanged, [&] { order << QStringLiteral("hours"); });
    QObject::connect(
        &editor, &HoursMinutesViewModel::minutesBoundsChanged, [&] { order << QStringLiteral("minutes"); });
    editor.RefreshBounds();
    EXPECT_EQ(order, (QStringList { QStringLiteral("hours"), QStringLiteral("minutes") }));
}

} // namespace
} // namespace qv

#include "viewmodels/ClockTimeViewModel.h"

#include "GuiApp.h"
#include "LogCapture.h"

#include <QLocale>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qv {
namespace {

// An owner that takes every proposed time unless told to refuse, and remembers the proposals.
class ClockTimeTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    ClockTimeViewModel editorAt(QTime time)
    {
        return ClockTimeViewModel(time, [this](QTime proposed) {
            proposals << proposed;
            if (throwing) {
                throw std::runtime_error("rule store failed");
            }
            return accepting;
        });
    }

    QList<QTime> proposals;
    bool accepting = true;
    bool throwing = false;
};

TEST_F(ClockTimeTest, TextsShowTheHourWithoutAndTheMinuteWithALeadingZero)
{
    ClockTimeViewModel editor(QTime(7, 5), [](QTime) { return true; });
    EXPECT_EQ(editor.hourText(), QStringLiteral("7"));
    EXPECT_EQ(editor.minuteText(), QStringLiteral("05"));
}

TEST_F(ClockTimeTest, TypingTheHour)
{
    const struct {
        const char* typed;
        QTime expected;
    } cases[] = {
        { "7", QTime(7, 45) },
        { " 8 ", QTime(8, 45) },
        { "+9", QTime(9, 45) },
        { "0", QTime(0, 45) },
        { "23", QTime(23, 45) },
        { "24", QTime(6, 45) },
        { "-1", QTime(6, 45) },
        { "7.5", QTime(6, 45) },
        { "seven", QTime(6, 45) },
        { "", QTime(6, 45) },
        { "1,0", QTime(6, 45) },
        { "99999999999", QTime(6, 45) },
    };
    for (const auto& c : cases) {
        ClockTimeViewModel editor(QTime(6, 45), [](QTime) { return true; });
        QSignalSpy hourText(&editor, &ClockTimeViewModel::hourTextChanged);
        editor.setHourText(QString::fromUtf8(c.typed));
        EXPECT_EQ(editor.Time(), c.expected) << "typed '" << c.typed << "'";
        EXPECT_EQ(hourText.count(), 1) << "the field is always refreshed: '" << c.typed << "'";
    }
}

TEST_F(ClockTimeTest, TypingTheMinute)
{
    ClockTimeViewModel editor(QTime(6, 45), [](QTime) { return true; });
    editor.setMinuteText(QStringLiteral("5"));
    EXPECT_EQ(editor.Time(), QTime(6, 5));
    EXPECT_EQ(editor.minuteText(), QStringLiteral("05"));
    editor.setMinuteText(QStringLiteral("60"));
    EXPECT_EQ(editor.Time(), QTime(6, 5));
    editor.setMinuteText(QString());
    EXPECT_EQ(editor.Time(), QTime(6, 5));
}

TEST_F(ClockTimeTest, StepsWrapAroundMidnight)
{
    const struct {
        QTime from;
        bool hours;
        int direction;
        QTime expected;
    } cases[] = {
        { QTime(23, 30), true, +1, QTime(0, 30) },
        { QTime(0, 10), true, -1, QTime(23, 10) },
        { QTime(23, 58), false, +1, QTime(0, 3) },
        { QTime(0, 2), false, -1, QTime(23, 57) },
        { QTime(10, 2), false, +1, QTime(10, 7) }, // not rounded to a multiple of five
        { QTime(10, 0), true, +26, QTime(12, 0) },
    };
    for (const auto& c : cases) {
        ClockTimeViewModel editor(c.from, [](QTime) { return true; });
        if (c.hours) {
            editor.StepHours(c.direction);
        } else {
            editor.StepMinutes(c.direction);
        }
        EXPECT_EQ(editor.Time(), c.expected) << c.from.toString().toStdString();
    }
}

TEST_F(ClockTimeTest, ARefusedTimeIsNotStoredAndTheFieldsRefresh)
{
    accepting = false;
    ClockTimeViewModel editor = editorAt(QTime(6, 45));
    QSignalSpy hourText(&editor, &ClockTimeViewModel::hourTextChanged);
    QSignalSpy minuteText(&editor, &ClockTimeViewModel::minuteTextChanged);
    editor.setHourText(QStringLiteral("7"));
    EXPECT_EQ(proposals, QList<QTime> { QTime(7, 45) });
    EXPECT_EQ(editor.Time(), QTime(6, 45));
    EXPECT_EQ(hourText.count(), 1);
    EXPECT_EQ(minuteText.count(), 1);
}

TEST_F(ClockTimeTest, AnUnchangedTimeIsNotOffered)
{
    ClockTimeViewModel editor = editorAt(QTime(6, 45));
    editor.setHourText(QStringLiteral("06"));
    EXPECT_TRUE(proposals.isEmpty());
}

TEST_F(ClockTimeTest, HeldBackRefusesEveryEditWithoutAskingTheOwner)
{
    ClockTimeViewModel editor = editorAt(QTime(6, 45));
    editor.setIsHeldBack(true);
    editor.setHourText(QStringLiteral("7"));
    editor.setMinuteText(QStringLiteral("0"));
    editor.StepHours(1);
    editor.StepMinutes(-1);
    EXPECT_TRUE(proposals.isEmpty());
    EXPECT_EQ(editor.Time(), QTime(6, 45));
}

TEST_F(ClockTimeTest, CommandsTakeTheDirection)
{
    ClockTimeViewModel editor = editorAt(QTime(6, 45));
    EXPECT_EQ(editor.stepHoursCommand(), editor.stepHoursCommand());
    EXPECT_TRUE(editor.stepHoursCommand()->canExecute(1));
    EXPECT_FALSE(editor.stepHoursCommand()->canExecute(QStringLiteral("up")));
    editor.stepHoursCommand()->execute(1);
    editor.stepMinutesCommand()->execute(-1);
    EXPECT_EQ(editor.Time(), QTime(7, 40));
}

TEST_F(ClockTimeTest, AFailingOwnerIsLoggedAndTheTimeKept)
{
    test::LogCapture log;
    throwing = true;
    ClockTimeViewModel editor = editorAt(QTime(6, 45));
    EXPECT_NO_THROW(editor.setHourText(QStringLiteral("7")));
    EXPECT_EQ(editor.Time(), QTime(6, 45));
    EXPECT_EQ(log.errors().size(), 1);
}

TEST_F(ClockTimeTest, RefreshAnnouncesHourThenMinute)
{
    ClockTimeViewModel editor = editorAt(QTime(6, 45));
    QStringList order;
    QObject::connect(&editor, &ClockTimeViewModel::hourTextChanged, [&] { order << editor.hourText(); });
    QObject::connect(&editor, &ClockTimeViewModel::minuteTextChanged, [&] { order << editor.minuteText(); });
    editor.SetTime(QTime(9, 0));
    editor.Refresh();
    EXPECT_EQ(order, (QStringList { QStringLiteral("9"), QStringLiteral("00") }));
}

} // namespace
} // namespace qv

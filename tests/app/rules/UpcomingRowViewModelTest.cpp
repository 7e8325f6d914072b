#include "viewmodels/rules/UpcomingRowViewModel.h"

#include "app/viewmodels/GuiApp.h"
#include "upcoming/UpcomingEvent.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qv {
namespace {

UpcomingEvent Event(UpcomingSource source, UpcomingKind kind, int done, int span, std::optional<int> thenAt = {})
{
    UpcomingEvent event;
    event.Source = source;
    event.Name = QStringLiteral("Session limit");
    event.Moment = UpcomingMoment { kind, done, span, thenAt };
    return event;
}

TEST(UpcomingRowTest, ShowTellsWhatComesNextAndWhatFollows)
{
    const QDateTime evening(QDate(2024, 3, 11), QTime(22, 0));
    const struct {
        UpcomingEvent event;
        const char* kind;
        const char* when;
        bool hasThen;
        const char* thenKind;
        const char* thenWhen;
        double barValue;
        double barMax;
    } cases[] = {
        // A warning with a block 20 minutes later.
        { Event(UpcomingSource::SessionLimit, UpcomingKind::Warning, 600, 1500, 2700), "Warning", "15m", true, "Block",
            "35m", 600, 1500 },
        // A block with nothing after it: the second line is hidden although it reads "Warning".
        { Event(UpcomingSource::DailyLimit, UpcomingKind::Block, 3600, 7325), "Block", "1h 02m", false, "Warning", "",
            3600, 7325 },
        // Reached already, a span of 0, and done beyond the span.
        { Event(UpcomingSource::Rule, UpcomingKind::Block, 90, 0), "Block", "0m", false, "Warning", "", 90, 1 },
        { Event(UpcomingSource::Rule, UpcomingKind::Warning, 30, 60), "Warning", "<1m", false, "Block", "", 30, 60 },
    };
    for (const auto& c : cases) {
        UpcomingRowViewModel row;
        row.Show(c.event);
        EXPECT_EQ(row.kind(), QString::fromLatin1(c.kind));
        EXPECT_EQ(row.when(), QString::fromLatin1(c.when)) << c.when;
        EXPECT_EQ(row.hasThen(), c.hasThen) << c.when;
        EXPECT_EQ(row.thenKind(), QString::fromLatin1(c.thenKind)) << c.when;
        EXPECT_EQ(row.thenWhen(), QString::fromLatin1(c.thenWhen)) << c.when;
        EXPECT_EQ(row.barValue(), c.barValue) << c.when;
        EXPECT_EQ(row.barMax(), c.barMax) << c.when;
        EXPECT_EQ(row.isBlock(), c.event.Moment.Kind == UpcomingKind::Block);
        EXPECT_EQ(row.name(), QStringLiteral("Session limit"));
    }

    // Clock times stand in for the seconds left.
    UpcomingEvent alarm = Event(UpcomingSource::Alarm, UpcomingKind::Warning, 0, 600, 1200);
    alarm.ClockTime = evening.addSecs(-2 * 60);
    alarm.ThenClockTime = evening.addSecs(30 * 60);
    UpcomingRowViewModel row;
    row.Show(alarm);
    EXPECT_EQ(row.when(), QStringLiteral("9:58 PM"));
    EXPECT_EQ(row.thenWhen(), QStringLiteral("10:30 PM"));
    EXPECT_EQ(UpcomingRowViewModel::FormatThenWhen(alarm), QStringLiteral("10:30 PM"));
}

TEST(UpcomingRowTest, TheSourceSetsOneFlagAtMost)
{
    const struct {
        UpcomingSource source;
        bool daily;
        bool session;
        bool alarm;
    } cases[] = {
        { UpcomingSource::Rule, false, false, false },
        { UpcomingSource::DailyLimit, true, false, false },
        { UpcomingSource::SessionLimit, false, true, false },
        { UpcomingSource::Alarm, false, false, true },
    };
    UpcomingRowViewModel row;
    for (const auto& c : cases) {
        row.Show(Event(c.source, UpcomingKind::Warning, 0, 60));
        EXPECT_EQ(row.isDailyLimit(), c.daily);
        EXPECT_EQ(row.isSessionLimit(), c.session);
        EXPECT_EQ(row.isAlarm(), c.alarm);
    }
}

TEST(UpcomingRowTest, ARefreshNotifiesOnlyWhatChanged)
{
    UpcomingRowViewModel row;
    const UpcomingEvent event = Event(UpcomingSource::DailyLimit, UpcomingKind::Warning, 600, 1500, 2700);
    row.Show(event);
    QSignalSpy when(&row, &UpcomingRowViewModel::whenChanged);
    QSignalSpy value(&row, &UpcomingRowViewModel::barValueChanged);
    QSignalSpy kind(&row, &UpcomingRowViewModel::kindChanged);
    QSignalSpy name(&row, &UpcomingRowViewModel::nameChanged);
    row.Show(event);
    EXPECT_EQ(when.count() + value.count() + kind.count() + name.count(), 0);

    row.Show(Event(UpcomingSource::DailyLimit, UpcomingKind::Warning, 660, 1500, 2700));
    EXPECT_EQ(when.count(), 1);
    EXPECT_EQ(value.count(), 1);
    EXPECT_EQ(kind.count(), 0);
    EXPECT_EQ(name.count(), 0);

    // NaN counts as unchanged against NaN.
    row.setBarValue(std::nan(""));
    row.setBarValue(std::nan(""));
    EXPECT_EQ(value.count(), 2);
}

} // namespace
} // namespace qv

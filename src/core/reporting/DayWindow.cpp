#include "reporting/DayWindow.h"

#include "common/IClock.h"
#include "common/RecordText.h"
#include "common/WallClock.h"
#include "storage/SummaryStore.h"

#include <algorithm>
#include <stdexcept>

namespace qv {

namespace {

std::int64_t floorDiv(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

} // namespace

QString DayWindow::toString() const
{
    return RecordText(QStringLiteral("DayWindow"))
        .add(QStringLiteral("Day"), Day.toString(QStringLiteral("MM/dd/yyyy")))
        .add(QStringLiteral("StartTs"), RecordText::of(StartTs))
        .add(QStringLiteral("EndTs"), RecordText::of(EndTs))
        .add(QStringLiteral("NowTs"), RecordText::of(NowTs))
        .add(QStringLiteral("Zone"), QString::fromUtf8(Zone.id()))
        .toString();
}

DayWindow DayWindow::For(QDate day, const IClock& time)
{
    const QTimeZone zone = time.LocalTimeZone();
    const auto [start, end] = SummaryStore::LocalDayToUtcWindow(day, zone);
    const std::int64_t now = floorDiv(time.GetUtcNow().toMSecsSinceEpoch(), 1000);
    return DayWindow { .Day = day, .StartTs = start, .EndTs = end, .NowTs = now, .Zone = zone };
}

DayWindow DayWindow::For(QDate day, const IClock* time)
{
    if (time == nullptr) {
        throw std::invalid_argument("missing argument: time");
    }
    return For(day, *time);
}

std::int64_t DayWindow::At(QTime clockTime) const
{
    // Not std::clamp: a window whose day the zone skipped entirely is empty, never inverted, but the
    // bound order is kept explicit here.
    return std::max(StartTs, std::min(WallClock::ClockOnDay(Day, clockTime, Zone), EndTs));
}

} // namespace qv

#include "alarms/AlarmCountdown.h"

#include "common/RecordText.h"
#include "common/Saturating.h"
#include "common/WallClock.h"

#include <algorithm>
#include <stdexcept>

namespace qv {

namespace {

QString OptionalText(const std::optional<int>& value)
{
    return value ? RecordText::of(*value) : QString();
}

} // namespace

std::optional<AlarmCountdown> AlarmCountdown::For(const AlarmConfig* alarm, const QDateTime& now, const QTimeZone& zone)
{
    if (alarm == nullptr) {
        throw std::invalid_argument("missing argument: alarm");
    }
    return For(*alarm, now, zone);
}

std::optional<AlarmCountdown> AlarmCountdown::For(const AlarmConfig& alarm, const QDateTime& now, const QTimeZone& zone)
{
    const std::int64_t nowSec = now.toSecsSinceEpoch();
    const QDate today = WallClock::DayOf(nowSec, zone);
    const QDate yesterday = today.addDays(-1);
    if (alarm.BlocksFrom(yesterday, nowSec, zone)) {
        return OnDay(alarm, yesterday, nowSec, zone);
    }
    if (alarm.RingsOn(today)) {
        return OnDay(alarm, today, nowSec, zone);
    }
    return std::nullopt;
}

AlarmCountdown AlarmCountdown::OnDay(const AlarmConfig& alarm, QDate day, std::int64_t nowSec, const QTimeZone& zone)
{
    const std::int64_t start = WallClock::StartOfDay(day, zone);
    const std::int64_t ring = alarm.RingAt(day, zone);
    AlarmCountdown countdown;
    countdown.SpanSec = std::max(1, Saturating::ToInt(ring - start));
    countdown.ElapsedSec = Saturating::ToInt(std::clamp<std::int64_t>(nowSec - start, 0, countdown.SpanSec));
    if (alarm.IsRestrict()) {
        countdown.SecToBlock = Saturating::ToInt(ring - nowSec);
        countdown.SecToBlockEnd = Saturating::ToInt(alarm.BlockEndOn(day, zone) - nowSec);
    } else {
        countdown.SecToWarn = Saturating::ToInt(ring - nowSec);
    }
    return countdown;
}

QString AlarmCountdown::toString() const
{
    return RecordText(QStringLiteral("AlarmCountdown"))
        .add(QStringLiteral("ElapsedSec"), RecordText::of(ElapsedSec))
        .add(QStringLiteral("SpanSec"), RecordText::of(SpanSec))
        .add(QStringLiteral("SecToWarn"), OptionalText(SecToWarn))
        .add(QStringLiteral("SecToBlock"), OptionalText(SecToBlock))
        .add(QStringLiteral("SecToBlockEnd"), OptionalText(SecToBlockEnd))
        .toString();
}

} // namespace qv

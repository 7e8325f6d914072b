#include "reporting/Format.h"

#include "common/PlatformNames.h"

#include <climits>
#include <cmath>
#include <utility>

namespace qv {

namespace {

constexpr int kLifeSecondsPerDay = 16 * 3600;

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString Format::Duration(int seconds)
{
    if (seconds <= 0) {
        return QStringLiteral("0m");
    }
    if (seconds < 60) {
        return QStringLiteral("<1m");
    }
    if (seconds < 3600) {
        return QString::number(seconds / 60) + QStringLiteral("m");
    }
    return QString::number(seconds / 3600) + QStringLiteral("h ") + twoDigits(seconds % 3600 / 60)
        + QStringLiteral("m");
}

QString Format::DurationSec(int seconds)
{
    if (seconds < 0) {
        seconds = 0;
    }
    if (seconds < 60) {
        return QString::number(seconds) + QStringLiteral("s");
    }
    if (seconds < 3600) {
        return QString::number(seconds / 60) + QStringLiteral("m ") + twoDigits(seconds % 60) + QStringLiteral("s");
    }
    return QString::number(seconds / 3600) + QStringLiteral("h ") + twoDigits(seconds % 3600 / 60)
        + QStringLiteral("m ") + twoDigits(seconds % 60) + QStringLiteral("s");
}

int Format::LifePercent(int seconds, int days)
{
    const double counted = seconds < 0 ? 0.0 : static_cast<double>(seconds);
    const double dayCount = days < 1 ? 1.0 : static_cast<double>(days);
    // nearbyint under the default rounding mode rounds halves to the even neighbour.
    const double percent = std::nearbyint(counted * 100.0 / (dayCount * kLifeSecondsPerDay));
    if (percent >= 2147483648.0) {
        return INT_MAX;
    }
    return static_cast<int>(percent);
}

QString Format::LifeText(int percent)
{
    return QString::number(percent) + QStringLiteral("% of life");
}

QString Format::TimeOfDay(TimeSpan sinceMidnight)
{
    const auto totalMinutes = std::chrono::floor<std::chrono::minutes>(sinceMidnight).count();
    const auto minuteOfDay = static_cast<int>(((totalMinutes % 1440) + 1440) % 1440);
    const int hour24 = minuteOfDay / 60;
    const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
    return QString::number(hour12) + QLatin1Char(':') + twoDigits(minuteOfDay % 60)
        + (hour24 < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString Format::FriendlyApp(const QString& processName)
{
    QString name = processName;
    if (name.size() >= 4 && name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        name.chop(4);
    }
    for (const PlatformNames::FriendlyName& entry : PlatformNames::FriendlyNames()) {
        if (name.compare(entry.Process, Qt::CaseInsensitive) == 0) {
            return entry.Friendly;
        }
    }
    if (name.isEmpty()) {
        return name;
    }
    name[0] = name.at(0).toUpper();
    return name;
}

} // namespace qv

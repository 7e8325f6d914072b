#include "alarms/DayOfWeek.h"

#include <array>

namespace qv {

namespace {
constexpr std::array<const char*, 7> kNames { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
    "Saturday" };
}

QString dayOfWeekName(DayOfWeek day)
{
    const auto index = static_cast<std::size_t>(day);
    return index < kNames.size() ? QString::fromLatin1(kNames[index]) : QString::number(static_cast<int>(day));
}

DayOfWeek fromQtDayOfWeek(int qtDay)
{
    return static_cast<DayOfWeek>(qtDay % 7);
}

int toQtDayOfWeek(DayOfWeek day)
{
    const int index = static_cast<int>(day);
    return index == 0 ? 7 : index;
}

} // namespace qv

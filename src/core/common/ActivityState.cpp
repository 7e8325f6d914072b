#include "common/ActivityState.h"

#include <array>

namespace qv {

namespace {
constexpr std::array<const char*, 3> kNames { "Active", "Passive", "Idle" };
}

QString activityStateName(ActivityState state)
{
    const auto index = static_cast<std::size_t>(state);
    return index < kNames.size() ? QString::fromLatin1(kNames[index]) : QString::number(static_cast<int>(state));
}

std::optional<ActivityState> parseActivityState(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (trimmed == QLatin1String(kNames[i])) {
            return static_cast<ActivityState>(i);
        }
    }
    bool ok = false;
    const int number = trimmed.toInt(&ok);
    if (ok && number >= 0 && number < static_cast<int>(kNames.size())) {
        return static_cast<ActivityState>(number);
    }
    return std::nullopt;
}

} // namespace qv

#include "storage/AlertKind.h"

#include <array>

namespace qv {

namespace {

constexpr std::array<const char*, 3> kNames { "Warning", "Block", "Pause" };

} // namespace

QString alertKindName(AlertKind kind)
{
    const auto index = static_cast<std::size_t>(kind);
    return index < kNames.size() ? QString::fromLatin1(kNames[index]) : QString::number(static_cast<int>(kind));
}

std::optional<AlertKind> parseAlertKind(const QString& text)
{
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (text == QLatin1String(kNames[i])) {
            return static_cast<AlertKind>(i);
        }
    }
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber && number >= 0 && number < static_cast<int>(kNames.size())) {
        return static_cast<AlertKind>(number);
    }
    return std::nullopt;
}

} // namespace qv

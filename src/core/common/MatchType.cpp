#include "common/MatchType.h"

#include <array>

namespace qv {

namespace {
constexpr std::array<const char*, 5> kNames { "AppExact", "AppContains", "TitleContains", "TitleRegex", "Website" };
}

QString matchTypeName(MatchType type)
{
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? QString::fromLatin1(kNames[index]) : QString::number(static_cast<int>(type));
}

std::optional<MatchType> parseMatchType(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (trimmed.compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0) {
            return static_cast<MatchType>(i);
        }
    }
    bool ok = false;
    const int number = trimmed.toInt(&ok);
    if (ok && number >= 0 && number < static_cast<int>(kNames.size())) {
        return static_cast<MatchType>(number);
    }
    return std::nullopt;
}

} // namespace qv

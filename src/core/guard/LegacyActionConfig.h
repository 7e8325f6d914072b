#pragma once

#include "guard/SnoozeConfig.h"
#include "guard/WarnStyle.h"
#include "storage/JsonTraits.h"

#include <QString>
#include <optional>

namespace qv {

// The older stored form of the daily target's settings, whose members stood directly in the
// "daily_usage_target" object. Only read, to convert it; members missing from its object keep these
// defaults.
struct LegacyActionConfig {
    // "Warn", "Restrict" or "Flexi".
    QString Action = QStringLiteral("Warn");
    int FlexiMin = 30;
    qv::WarnStyle WarnStyle = qv::WarnStyle::Toast;
    int WarnStaySec = 60;
    bool SentenceEnabled = false;
    std::optional<SnoozeConfig> Snooze;

    bool operator==(const LegacyActionConfig&) const = default;
};

template <> struct JsonRecordTraits<LegacyActionConfig> {
    static constexpr bool isRecord = true;
    static const JsonRecordInfo<LegacyActionConfig>& info();
};

} // namespace qv

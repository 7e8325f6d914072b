#pragma once

#include "guard/GroupConfig.h"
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

    // The current form: a new GroupConfig that warns unless the action is "Restrict" (every 60 minutes,
    // in the legacy style and stay, with the legacy sentence switch and a clamped copy of the snooze) and
    // blocks unless it is "Warn", after FlexiMin minutes for "Flexi" and at once otherwise. The action is
    // compared exactly, letter case included.
    GroupConfig ToWarnRestrict() const;

    bool operator==(const LegacyActionConfig&) const = default;
};

template <> struct JsonRecordTraits<LegacyActionConfig> {
    static constexpr bool isRecord = true;
    static const JsonRecordInfo<LegacyActionConfig>& info();
};

} // namespace qv

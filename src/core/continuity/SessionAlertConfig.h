#pragma once

#include "guard/GroupConfig.h"
#include "storage/JsonTraits.h"

namespace qv {

// One lane of the continuous-use limit.
struct SessionAlertConfig {
    bool Enabled = false;
    // Minutes of unbroken use before the lane's first warning.
    int ThresholdMin = 15;
    // How the lane warns.
    GroupConfig Warning = StarterWarning();

    // The starter warning (GroupConfig::WithStarterWarning) with its snooze turned off.
    static GroupConfig StarterWarning();

    bool operator==(const SessionAlertConfig&) const = default;
};

template <> struct JsonRecordTraits<SessionAlertConfig> {
    static constexpr bool isRecord = true;
    static const JsonRecordInfo<SessionAlertConfig>& info();
};

} // namespace qv

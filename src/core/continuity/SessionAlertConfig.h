#pragma once

#include "guard/GroupConfig.h"
#include "guard/WarnStyle.h"
#include "storage/JsonTraits.h"

namespace qv {

// One lane of the continuous-use limit.
struct SessionAlertConfig {
    bool Enabled = false;
    // Minutes of unbroken use before the lane's first warning.
    int ThresholdMin = 15;
    // How the lane warns.
    GroupConfig Warning = StarterWarning();

    // Derived: ThresholdMin * 60 when the lane is on, else 0.
    int LimitSec() const;

    // Makes Warning behave as a session warning: on, in the given style, reminding again, staying at
    // least the idle seconds (so that waiting a break page out is a real break), and repeating every
    // ThresholdMin minutes but never sooner than the idle threshold in whole minutes.
    void Fit(int idleSec, qv::WarnStyle style);

    // The starter warning (GroupConfig::WithStarterWarning) with its snooze turned off.
    static GroupConfig StarterWarning();

    bool operator==(const SessionAlertConfig&) const = default;
};

template <> struct JsonRecordTraits<SessionAlertConfig> {
    static constexpr bool isRecord = true;
    static const JsonRecordInfo<SessionAlertConfig>& info();
};

} // namespace qv

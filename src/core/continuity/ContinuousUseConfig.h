#pragma once

#include "continuity/SessionAlertConfig.h"
#include "storage/JsonTraits.h"

namespace qv {

// The setting "continuous_use_config": the nudge lane (a toast) and the break lane (a full-screen
// warning), both off by default.
struct ContinuousUseConfig {
    SessionAlertConfig Nudge = Lane(15);
    SessionAlertConfig FullScreen = Lane(30);

    // Derived: either lane is on.
    bool Enabled() const { return Nudge.Enabled || FullScreen.Enabled; }

    // Fits the nudge lane as a toast and the break lane as a full-screen page (SessionAlertConfig::Fit).
    void Fit(int idleSec);

    bool operator==(const ContinuousUseConfig&) const = default;

private:
    static SessionAlertConfig Lane(int thresholdMin)
    {
        SessionAlertConfig lane;
        lane.ThresholdMin = thresholdMin;
        return lane;
    }
};

template <> struct JsonRecordTraits<ContinuousUseConfig> {
    static constexpr bool isRecord = true;
    static const JsonRecordInfo<ContinuousUseConfig>& info();
};

} // namespace qv

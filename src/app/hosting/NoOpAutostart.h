#pragma once

#include "common/IAutostart.h"

namespace qv {

// The autostart of the simulation and replay runs: reads as off and changes nothing, so a scratch run
// never touches the real autostart entry.
class NoOpAutostart final : public IAutostart {
public:
    bool IsEnabled() override { return false; }
    void SetEnabled(bool /*enabled*/) override { }
};

} // namespace qv

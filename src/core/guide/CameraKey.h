#pragma once

#include "guide/NormalizedRect.h"

namespace qv {

// Where the camera rests at one moment of a slide: Seconds is slide time (seconds since the slide was
// entered) and Focus the part of the screenshot in view then.
struct CameraKey {
    double Seconds = 0;
    NormalizedRect Focus;

    bool operator==(const CameraKey&) const = default;
};

} // namespace qv

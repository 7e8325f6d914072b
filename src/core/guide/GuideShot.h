#pragma once

#include "guide/CameraKey.h"

#include <QString>
#include <vector>

namespace qv {

// One screenshot of a slide: the asset's file name ("usage.jpg"), the slide time from which it is on
// the stage, and its camera path (at least one key, in rising order of time).
struct GuideShot {
    QString Image;
    double StartSeconds = 0;
    std::vector<CameraKey> Camera;

    bool operator==(const GuideShot&) const = default;
};

} // namespace qv

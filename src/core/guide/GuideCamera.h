#pragma once

#include "guide/CameraKey.h"
#include "guide/GuideFrame.h"
#include "guide/GuideShot.h"

#include <vector>

namespace qv {

// The camera maths of the guide's stage: which shot shows at a slide time, where its camera rests
// then, and which part of the picture that puts where in the box. Allocates nothing; runs for every
// shot drawn in every frame.
class GuideCamera {
public:
    GuideCamera() = delete;

    // Smoothstep of x held to 0..1: 0 at 0, 0.5 at 0.5, 1 at 1, flat at both ends.
    static double Ease(double x);
    // The focus at slide time t: the first key's before it, the last key's after the last, eased
    // between the two keys around t; the whole frame without keys.
    static NormalizedRect FocusAt(const std::vector<CameraKey>& keys, double t);
    // The last shot whose StartSeconds is not after t, or −1.
    static int ShotIndexAt(const std::vector<GuideShot>& shots, double t);
    // The focus widened or heightened to the box's aspect (never narrowed), cut to the picture on each
    // axis, centred on the focus but kept inside the picture, then scaled uniformly into the box and
    // centred there. Sizes in pixels; all must be positive.
    static GuideFrame Frame(
        const NormalizedRect& focus, double imageWidth, double imageHeight, double boxWidth, double boxHeight);
};

} // namespace qv

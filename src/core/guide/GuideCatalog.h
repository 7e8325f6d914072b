#pragma once

#include "guide/GuideSlide.h"

#include <vector>

namespace qv {

// The thirteen slides of the guided tour, built once and shared for the run, and the helpers that
// describe their camera moves. The rectangles are measured on screenshots of the main window: pixel
// positions in a reference capture whose picture starts 14 pixels in from its corner and measures
// 1956 × 1401 pixels.
class GuideCatalog {
public:
    GuideCatalog() = delete;

    static constexpr double kCaptureInset = 14;
    static constexpr double kCaptureWidth = 1956;
    static constexpr double kCaptureHeight = 1401;
    // How long a settled shot takes to move from the whole frame onto its focus, in seconds.
    static constexpr double kSettleSeconds = 0.9;

    static const std::vector<GuideSlide>& Slides();
    // The page beside the navigation: Window(440, 90, 1500, 1090).
    static NormalizedRect PageArea();
    // A rectangle in pixels of the reference capture as fractions of the picture.
    static NormalizedRect Window(double x, double y, double w, double h);
    // Comes on whole at t and moves onto the focus by t + 0.9, then rests there.
    static GuideShot Settled(const QString& image, double t, const NormalizedRect& focus);
    // Stays whole from t on.
    static GuideShot Held(const QString& image, double t);
};

} // namespace qv

#pragma once

#include <QRectF>

namespace qv {

// What to draw of a screenshot: Source in the picture's pixels, Destination in the stage's box.
struct GuideFrame {
    QRectF Source;
    QRectF Destination;

    bool operator==(const GuideFrame&) const = default;
};

} // namespace qv

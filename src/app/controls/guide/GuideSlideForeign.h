#pragma once

#include "guide/GuideSlide.h"

#include <QtQml/qqmlregistration.h>

namespace qv {

// Makes the core's slide record a QML value type, so views read `current.title` and hand the slide
// to the stage.
struct GuideSlideForeign {
    Q_GADGET
    QML_FOREIGN(qv::GuideSlide)
    QML_VALUE_TYPE(guideSlide)
};

} // namespace qv

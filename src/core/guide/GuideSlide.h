#pragma once

#include "guide/GuideShot.h"
#include "guide/GuideSlideKind.h"

#include <QMetaType>
#include <QString>
#include <vector>

namespace qv {

// One slide of the guided tour: its texts, the file name of its narration recording ("g1.wav") and
// its screenshots in rising order of StartSeconds (none on the intro and promise slides).
// A value type for the views: they read the texts by their lower-case names.
struct GuideSlide {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER Title)
    Q_PROPERTY(QString subtitle MEMBER Subtitle)
    Q_PROPERTY(QString narration MEMBER Narration)

public:
    GuideSlideKind Kind = GuideSlideKind::Shots;
    QString Title;
    QString Subtitle;
    QString Narration;
    std::vector<GuideShot> Shots;

    bool operator==(const GuideSlide&) const = default;
};

} // namespace qv

#pragma once

namespace qv {

// What the stage shows for a slide: screenshots, or the opening title block or the closing promise
// tiles that the guide view lays over the bare stage.
enum class GuideSlideKind {
    Shots = 0,
    Intro = 1,
    Promise = 2,
};

} // namespace qv

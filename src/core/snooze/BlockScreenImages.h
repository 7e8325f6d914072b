#pragma once

#include "snooze/BlockScreenConfig.h"

#include <QString>
#include <optional>

namespace qv {

// The derived members of BlockScreenConfig, which are never stored.
class BlockScreenImages {
public:
    BlockScreenImages() = delete;

    // The user's picture folder for the block page: none when the built-in pictures are chosen or no
    // folder is set, else ImageFolder.
    static std::optional<QString> EffectiveImageFolder(const BlockScreenConfig& config);
};

} // namespace qv

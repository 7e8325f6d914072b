#include "snooze/BlockScreenImages.h"

namespace qv {

std::optional<QString> BlockScreenImages::EffectiveImageFolder(const BlockScreenConfig& config)
{
    if (config.UseBuiltInImages || config.ImageFolder.isEmpty()) {
        return std::nullopt;
    }
    return config.ImageFolder;
}

} // namespace qv

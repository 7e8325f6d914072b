#pragma once

#include "usage/UsageItem.h"

#include <QHashFunctions>
#include <cstddef>

namespace qv {

// Hashes a UsageItem consistently with its equality (kind and ordinal name), so that items can key
// the unordered maps of the reports.
struct UsageItemHash {
    std::size_t operator()(const UsageItem& item) const noexcept
    {
        return static_cast<std::size_t>(qHash(item.Name, static_cast<size_t>(item.Kind)));
    }
};

} // namespace qv

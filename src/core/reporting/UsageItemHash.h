#pragma once

#include "common/TextHash.h"
#include "usage/UsageItem.h"

#include <cstddef>

namespace qv {

// Hashes a UsageItem consistently with its equality (kind and ordinal name), so that items can key
// the unordered maps of the reports.
//
// Not noexcept on purpose: the standard library then keeps each item's hash in its node, and a look-up
// compares stored hashes instead of hashing again the name of every item of the bucket it walks.
struct UsageItemHash {
    std::size_t operator()(const UsageItem& item) const
    {
        // The texts' own fast hash of the UTF-16 name, eight bytes a step: the reports hash every item
        // of every day they add up, and qHash or the standard library's byte hash cost several times more.
        const std::size_t name
            = TextHash::Of(item.Name.constData(), static_cast<std::size_t>(item.Name.size()) * sizeof(QChar));
        return name ^ (static_cast<std::size_t>(item.Kind) * 0x9E3779B97F4A7C15ULL);
    }
};

} // namespace qv

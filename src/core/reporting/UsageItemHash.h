#pragma once

#include "usage/UsageItem.h"

#include <QHashFunctions>
#include <cstddef>
#include <functional>
#include <string_view>

namespace qv {

// Hashes a UsageItem consistently with its equality (kind and ordinal name), so that items can key
// the unordered maps of the reports.
//
// Not noexcept on purpose: the standard library then keeps each item's hash in its node, and a look-up
// compares stored hashes instead of hashing again the name of every item of the bucket it walks.
struct UsageItemHash {
    std::size_t operator()(const UsageItem& item) const
    {
        // The standard library's hash of the UTF-16 name: several times cheaper than qHash, and the
        // reports hash every item of every day they add up.
        const std::size_t name = std::hash<std::u16string_view>()(std::u16string_view(
            reinterpret_cast<const char16_t*>(item.Name.utf16()), static_cast<std::size_t>(item.Name.size())));
        return name * 31 + static_cast<std::size_t>(item.Kind);
    }
};

} // namespace qv

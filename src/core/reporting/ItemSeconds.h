#pragma once

#include "usage/UsageItem.h"

#include <QString>

namespace qv {

// An item with its seconds, as the rankings and columns list them. A value.
struct ItemSeconds {
    UsageItem Item;
    int Seconds = 0;

    bool operator==(const ItemSeconds&) const = default;

    // "ItemSeconds { Item = UsageItem { Kind = App, Name = Chrome }, Seconds = 60 }"
    QString toString() const;
};

} // namespace qv

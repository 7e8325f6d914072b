#pragma once

#include "usage/UsageItem.h"

#include <QString>
#include <optional>

namespace qv {

// One row of the period legend: an item with its time and colour and its pick state, or the "Other"
// row (no item) that gathers the rest. An immutable value.
struct LegendRowViewModel {
    std::optional<UsageItem> Item;
    QString Name;
    QString TimeText;
    QString Color;
    bool IsPicked = false;
    bool IsDimmed = false;

    bool IsClickable() const { return Item.has_value(); }
    bool IsOther() const { return !Item.has_value(); }
    // The row's colour while picked, else fully transparent.
    QString EdgeColor() const { return IsPicked ? Color : QStringLiteral("#00000000"); }

    bool operator==(const LegendRowViewModel&) const = default;
};

} // namespace qv

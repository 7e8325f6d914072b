#pragma once

#include "reporting/UsageItemHash.h"
#include "usage/UsageItem.h"

#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qv {

// The chart colours of the usage page for one refresh: 15 palette colours handed out in order of first
// appearance (repeating from the 16th item on), and one grey for everything without a colour of its own.
class UsageColors {
public:
    static const QString kOther; // "#8A909B"
    static const std::vector<QString>& Palette();

    // Gives each item a colour unless it has one.
    void Assign(const std::vector<UsageItem>& items);
    // The item's colour; the grey for no item or one never assigned.
    QString For(const std::optional<UsageItem>& item) const;

private:
    std::unordered_map<UsageItem, QString, UsageItemHash> m_colors;
};

} // namespace qv

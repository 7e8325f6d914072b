#pragma once

#include <QBrush>
#include <QString>
#include <optional>

namespace qv {

// One inline run of a number text. A member left empty takes the text block's own value.
struct NumberTextRun {
    QString Text;
    std::optional<QBrush> Brush;
    std::optional<double> FontSize;
    std::optional<int> FontWeight;

    bool operator==(const NumberTextRun&) const = default;
};

} // namespace qv

#pragma once

#include "reporting/UsageBlock.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

namespace qv {

// The records the usage page hands to its charts. Immutable values; colours are "#" and six
// hexadecimal digits.

// One bar of the day's bar chart.
struct UsageBar {
    QString Label;
    int Seconds = 0;
    QString Color;
    QString TipTitle;

    bool operator==(const UsageBar&) const = default;
};
using UsageBarList = std::vector<UsageBar>;

// One lane of the day timeline: an item's blocks of use.
struct UsageLane {
    QString Label;
    QString Color;
    std::vector<UsageBlock> Blocks;

    bool operator==(const UsageLane&) const = default;
};
using UsageLaneList = std::vector<UsageLane>;

// One piece of a stacked column.
struct StackedSegment {
    QString Name;
    int Seconds = 0;
    QString Color;

    bool operator==(const StackedSegment&) const = default;
};

// One column of the period chart, its pieces bottom first.
struct StackedColumn {
    QString Label;
    QString SubLabel;
    std::vector<StackedSegment> Segments;
    QString TipTitle;
    bool IsFuture = false;
    bool IsCurrent = false;

    // The segments' seconds summed, held to the range of int.
    int TotalSec() const
    {
        long long total = 0;
        for (const StackedSegment& segment : Segments) {
            total += segment.Seconds;
        }
        return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
    }
    bool operator==(const StackedColumn&) const = default;
};
using StackedColumnList = std::vector<StackedColumn>;

// One row of the hour heat map: seconds per clock hour, index 0 = midnight to 1 am.
struct HeatRow {
    QString Label;
    QString TipLabel;
    std::vector<int> Seconds;

    bool operator==(const HeatRow&) const = default;
};
using HeatRowList = std::vector<HeatRow>;

// One day bar of the trend chart.
struct TrendBar {
    QString Label;
    int Seconds = 0;
    QString Tip;
    bool IsToday = false;
    bool IsEmpty = false; // no record, or in the future: no bar and no tooltip

    bool operator==(const TrendBar&) const = default;
};

// One week of the trend chart.
struct TrendBlock {
    std::vector<TrendBar> Bars;
    std::optional<int> AverageSec;
    std::optional<double> Change; // 0.25: a quarter more than the week before

    bool operator==(const TrendBlock&) const = default;
};
using TrendBlockList = std::vector<TrendBlock>;

// The strength (alpha, 0..1) of each level of the hour heat map, 0 for the faintest.
inline constexpr double kHeatStrengths[6] = { 0.08, 0.2, 0.32, 0.46, 0.62, 0.8 };

// A heat map colour: the colour (grey when it does not parse) with its alpha replaced by the strength of
// the level (held to 0..5). The heat map draws its cells and the usage page its legend with it.
inline QColor HeatShade(const QString& color, int level)
{
    QColor shade = QColor::fromString(color);
    if (!shade.isValid()) {
        shade = QColor::fromRgba(0xFF808080);
    }
    const int held = std::clamp(level, 0, 5);
    shade.setAlpha(static_cast<int>(std::lround(kHeatStrengths[held] * 255)));
    return shade;
}

} // namespace qv

Q_DECLARE_METATYPE(qv::UsageBarList)
Q_DECLARE_METATYPE(qv::UsageLaneList)
Q_DECLARE_METATYPE(qv::StackedColumnList)
Q_DECLARE_METATYPE(qv::HeatRowList)
Q_DECLARE_METATYPE(qv::TrendBlockList)

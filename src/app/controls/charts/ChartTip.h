#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace qv {

// One row of a tooltip's sessions block: when the session began, its length, and whether it is the
// hovered one.
struct TipSession {
    QString Start;
    QString Length;
    bool Current = false;

    bool operator==(const TipSession&) const = default;
};

// The sessions block of a timeline tooltip: a caption, the rows shown, and how many sessions of the
// run lie before and after them. Equal by content.
struct TipSessions {
    QString Caption;
    std::vector<TipSession> Rows;
    int Earlier = 0;
    int Later = 0;

    bool operator==(const TipSessions&) const = default;
};

// The content of one chart tooltip. Equal by content, so that hovering the same thing keeps the open
// tooltip.
struct ChartTip {
    QString Title;
    QString Detail; // left out when empty
    std::optional<TipSessions> Sessions; // the timeline only
    bool Live = false; // the hovered use is still going on: the detail is drawn in the accent ink

    bool operator==(const ChartTip&) const = default;
};

} // namespace qv

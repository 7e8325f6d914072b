#pragma once

#include <QDate>
#include <QtGlobal>

namespace qv {

// The logged rows of one rule on one usage day, counted by outcome.
struct GroupDayStats {
    qint64 GroupId = 0;
    QDate Day;
    // Opened or Overridden.
    int Opens = 0;
    int Skips = 0;
    int Overrides = 0;
    int Blocks = 0;
    // used_sec summed over every row of the rule and day, whatever its outcome.
    int UsedSec = 0;

    bool operator==(const GroupDayStats&) const = default;
};

} // namespace qv

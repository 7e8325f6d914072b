#pragma once

// Readable GoogleTest output for the tracking records (found by argument-dependent lookup).

#include "common/ActivityEvent.h"
#include "core/common/QtPrinters.h"
#include "usage/UsageAttribution.h"

#include <ostream>

namespace qv {

inline void PrintTo(const UsageItem& item, std::ostream* os)
{
    *os << item.toString().toStdString();
}

inline void PrintTo(const UsageAttribution& attribution, std::ostream* os)
{
    *os << attribution.toString().toStdString();
}

inline void PrintTo(const ActivityEvent& event, std::ostream* os)
{
    *os << event.toString().toStdString();
}

} // namespace qv

#pragma once

#include <QString>
#include <optional>

namespace qv {

// The first line of a probe trace. A value record.
struct ProbeTraceHeader {
    int Version = 0; // the recorder writes 1; the loader accepts only 1
    std::optional<QString> Zone; // the recording clock's time-zone identifier; none when unknown

    bool operator==(const ProbeTraceHeader&) const = default;

    // "ProbeTraceHeader { Version = 1, Zone = UTC }"
    QString toString() const;
};

} // namespace qv

#pragma once

#include <QTimeZone>
#include <cstdint>
#include <utility>
#include <vector>

namespace qv {

// A zone's UTC offsets over a span of time, looked up without asking the zone again: a span of days has
// few transitions, and asking the zone for every piece of every stretch would dominate the reports.
class ZoneOffsets {
public:
    // The offsets from the start to the end of the span (Unix seconds).
    ZoneOffsets(const QTimeZone& zone, std::int64_t from, std::int64_t to);

    // The offset in seconds in force at the moment; moments before the span take the offset at its start.
    std::int64_t At(std::int64_t moment) const;
    // Whether one offset holds over the whole span.
    bool Constant() const { return m_transitions.empty(); }

private:
    std::int64_t m_base;
    std::vector<std::pair<std::int64_t, std::int64_t>> m_transitions; // (instant, offset from then on)
};

} // namespace qv

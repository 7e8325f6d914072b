#include "reporting/ZoneOffsets.h"

#include <QDateTime>

namespace qv {

namespace {

QDateTime utcAt(std::int64_t unixSeconds)
{
    return QDateTime::fromSecsSinceEpoch(unixSeconds, QTimeZone::utc());
}

} // namespace

ZoneOffsets::ZoneOffsets(const QTimeZone& zone, std::int64_t from, std::int64_t to)
    : m_base(zone.offsetFromUtc(utcAt(from)))
{
    if (zone.hasTransitions() && to > from) {
        for (const QTimeZone::OffsetData& data : zone.transitions(utcAt(from), utcAt(to))) {
            m_transitions.emplace_back(data.atUtc.toSecsSinceEpoch(), data.offsetFromUtc);
        }
    }
}

std::int64_t ZoneOffsets::At(std::int64_t moment) const
{
    std::int64_t offset = m_base;
    for (const auto& [atUtc, after] : m_transitions) {
        if (atUtc > moment) {
            break;
        }
        offset = after;
    }
    return offset;
}

} // namespace qv

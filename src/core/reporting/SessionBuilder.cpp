#include "reporting/SessionBuilder.h"

#include "matching/KnownBrowsers.h"
#include "usage/UsageClassifier.h"

#include <algorithm>
#include <numeric>

namespace qv {

SessionBuilder::OpenStretch::OpenStretch(std::int64_t start)
    : m_start(start)
    , m_end(start)
{
}

void SessionBuilder::OpenStretch::Extend(
    const ActivityEvent& e, std::int64_t pieceEnd, int pieceSeconds, const QStringList& ruleSites)
{
    if (e.State == ActivityState::Passive) {
        m_passiveSec += pieceSeconds;
    } else {
        m_activeSec += pieceSeconds;
    }
    m_end = std::max(m_end, pieceEnd);
    Pair pair(e.App, SiteOf(e, ruleSites));
    const auto found
        = std::find_if(m_pairs.begin(), m_pairs.end(), [&pair](const auto& entry) { return entry.first == pair; });
    if (found != m_pairs.end()) {
        found->second += pieceSeconds;
    } else {
        m_pairs.emplace_back(std::move(pair), pieceSeconds);
    }
}

SessionBuilder::Pair SessionBuilder::OpenStretch::Dominant() const
{
    const std::pair<Pair, std::int64_t>* best = nullptr;
    for (const auto& entry : m_pairs) {
        if (best == nullptr || entry.second > best->second) {
            best = &entry;
        }
    }
    return best != nullptr ? best->first : Pair();
}

UseSession SessionBuilder::OpenStretch::ToSession(bool isOpen) const
{
    Pair dominant = Dominant();
    return UseSession { .StartTs = m_start,
        .EndTs = m_end,
        .ActiveSec = m_activeSec,
        .PassiveSec = m_passiveSec,
        .App = std::move(dominant.first),
        .Site = std::move(dominant.second),
        .IsOpen = isOpen };
}

std::optional<QString> SessionBuilder::OpenStretch::SiteOf(const ActivityEvent& e, const QStringList& ruleSites)
{
    if (!KnownBrowsers::Contains(e.App)) {
        return std::nullopt;
    }
    return UsageClassifier::SiteFromTitle(e.Title, &ruleSites);
}

std::vector<UseSession> SessionBuilder::Build(const std::vector<ActivityEvent>& events, std::int64_t windowStart,
    std::int64_t windowEnd, std::int64_t now, const QStringList& ruleSites)
{
    // Walked in order of start; the store already gives that order, so this is usually the identity.
    std::vector<std::size_t> order(events.size());
    std::iota(order.begin(), order.end(), std::size_t { 0 });
    std::stable_sort(order.begin(), order.end(),
        [&events](std::size_t a, std::size_t b) { return events[a].StartTs < events[b].StartTs; });

    const std::int64_t limit = std::min(now, windowEnd);
    std::vector<UseSession> result;
    std::optional<OpenStretch> open;
    for (const std::size_t index : order) {
        const ActivityEvent& e = events[index];
        const std::int64_t start = std::max(e.StartTs, windowStart);
        const std::int64_t end = std::min(e.StartTs + e.DurationSec, limit);
        if (end <= start) {
            continue;
        }
        const int seconds = static_cast<int>(end - start);
        if (e.State == ActivityState::Idle) {
            if (seconds >= kBreakSec) {
                CloseIfPresent(open, result);
            }
            continue;
        }
        // Time of the system's own windows is a gap: it neither extends nor closes the session.
        if (UsageClassifier::IsSystemApp(e.App, e.Title)) {
            continue;
        }
        if (open && start - open->End() >= kBreakSec) {
            CloseIfPresent(open, result);
        }
        if (!open) {
            open.emplace(start);
        }
        open->Extend(e, end, seconds, ruleSites);
    }
    AppendTrailing(open, result, windowStart, windowEnd, now);
    return result;
}

void SessionBuilder::CloseIfPresent(std::optional<OpenStretch>& open, std::vector<UseSession>& result)
{
    if (open && open->DurationSec() >= kShortestSec) {
        result.push_back(open->ToSession(false));
    }
    open.reset();
}

void SessionBuilder::AppendTrailing(std::optional<OpenStretch>& open, std::vector<UseSession>& result,
    std::int64_t windowStart, std::int64_t windowEnd, std::int64_t now)
{
    if (!open) {
        return;
    }
    const bool isOpen = now - open->End() <= kOpenGraceSec && windowStart <= now && now < windowEnd;
    if (isOpen || open->DurationSec() >= kShortestSec) {
        result.push_back(open->ToSession(isOpen));
    }
    open.reset();
}

} // namespace qv

#include "reporting/SessionBuilder.h"

#include "matching/KnownBrowsers.h"
#include "reporting/AttributionMemo.h"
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
    Extend(e, pieceEnd, pieceSeconds, SiteOf(e, ruleSites));
}

void SessionBuilder::OpenStretch::Lengthen(ActivityState state, std::int64_t pieceEnd, int pieceSeconds)
{
    if (state == ActivityState::Passive) {
        m_passiveSec += pieceSeconds;
    } else {
        m_activeSec += pieceSeconds;
    }
    m_end = std::max(m_end, pieceEnd);
}

void SessionBuilder::OpenStretch::Extend(
    const ActivityEvent& e, std::int64_t pieceEnd, int pieceSeconds, std::optional<QString> site)
{
    Lengthen(e.State, pieceEnd, pieceSeconds);
    if (m_pairs.empty()) {
        // A session of any length meets a dozen or so pairs; growing from one moved them several times.
        // Made on the first pair, so that a session counted without its pairs allocates nothing.
        m_pairs.reserve(16);
    }
    Pair pair(e.App, std::move(site));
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

namespace {

// The walk of Build over count events; eventAt(i) gives the i-th event, factsOf(i) its system-app verdict
// and its site. Without pairs the sessions have no app or site, and factsOf's site is not asked for.
template <typename EventAt, typename FactsOf>
std::vector<UseSession> buildSessions(std::size_t count, EventAt&& eventAt, std::int64_t windowStart,
    std::int64_t windowEnd, std::int64_t now, FactsOf&& factsOf, bool withPairs = true)
{
    const auto byStart = [&eventAt](std::size_t a, std::size_t b) { return eventAt(a).StartTs < eventAt(b).StartTs; };
    // Walked in order of start; the store already gives that order, so this is usually the identity.
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t { 0 });
    if (!std::is_sorted(order.begin(), order.end(), byStart)) {
        std::stable_sort(order.begin(), order.end(), byStart);
    }

    const std::int64_t limit = std::min(now, windowEnd);
    std::vector<UseSession> result;
    std::optional<SessionBuilder::OpenStretch> open;
    for (const std::size_t index : order) {
        const ActivityEvent& e = eventAt(index);
        const std::int64_t start = std::max(e.StartTs, windowStart);
        const std::int64_t end = std::min(e.StartTs + e.DurationSec, limit);
        if (end <= start) {
            continue;
        }
        const int seconds = static_cast<int>(end - start);
        if (e.State == ActivityState::Idle) {
            if (seconds >= SessionBuilder::kBreakSec) {
                SessionBuilder::CloseIfPresent(open, result);
            }
            continue;
        }
        const auto [systemApp, site] = factsOf(index);
        // Time of the system's own windows is a gap: it neither extends nor closes the session.
        if (systemApp) {
            continue;
        }
        if (open && start - open->End() >= SessionBuilder::kBreakSec) {
            SessionBuilder::CloseIfPresent(open, result);
        }
        if (!open) {
            open.emplace(start);
        }
        if (withPairs) {
            open->Extend(e, end, seconds, std::move(site));
        } else {
            open->Lengthen(e.State, end, seconds);
        }
    }
    SessionBuilder::AppendTrailing(open, result, windowStart, windowEnd, now);
    return result;
}

} // namespace

std::vector<UseSession> SessionBuilder::Build(const std::vector<ActivityEvent>& events, std::int64_t windowStart,
    std::int64_t windowEnd, std::int64_t now, const QStringList& ruleSites)
{
    const auto eventAt = [&events](std::size_t i) -> const ActivityEvent& { return events[i]; };
    return buildSessions(events.size(), eventAt, windowStart, windowEnd, now, [&events, &ruleSites](std::size_t i) {
        const ActivityEvent& e = events[i];
        const bool systemApp = UsageClassifier::IsSystemApp(e.App, e.Title);
        return std::pair(systemApp, systemApp ? std::nullopt : OpenStretch::SiteOf(e, ruleSites));
    });
}

SessionBuilder::Shape SessionBuilder::ShapeOf(const std::vector<AttributionMemo::EventFacts>& events,
    std::int64_t windowStart, std::int64_t windowEnd, std::int64_t now)
{
    const auto eventAt = [&events](std::size_t i) -> const ActivityEvent& { return *events[i].Event; };
    const std::vector<UseSession> sessions = buildSessions(
        events.size(), eventAt, windowStart, windowEnd, now,
        [&events](std::size_t i) {
            // Only idle events have no facts, and the walk never asks for theirs.
            return std::pair(events[i].PairFacts->SystemApp, std::optional<QString>());
        },
        false);
    Shape shape { .Count = static_cast<int>(sessions.size()) };
    for (const UseSession& session : sessions) {
        shape.LongestSec = std::max(shape.LongestSec, session.DurationSec());
    }
    return shape;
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

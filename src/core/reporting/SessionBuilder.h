#pragma once

#include "common/ActivityEvent.h"
#include "reporting/AttributionMemo.h"
#include "reporting/UseSession.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace qv {

// Turns a usage day's events into sessions: use separated by less than a minute belongs together, an
// idle minute or a minute without counted use ends a session, sessions shorter than a minute are
// dropped unless they are still running. Pure; safe on any thread.
class SessionBuilder {
public:
    SessionBuilder() = delete;

    static constexpr std::int64_t kBreakSec = 60; // a gap or idle piece this long ends a session
    static constexpr int kShortestSec = 60; // shorter closed sessions are dropped
    static constexpr std::int64_t kOpenGraceSec = 90; // the last session counts as open this long after its end

    // The (process name, site) pair under which a session counts seconds.
    using Pair = std::pair<QString, std::optional<QString>>;

    // The session being built.
    class OpenStretch {
    public:
        explicit OpenStretch(std::int64_t start);

        // Adds a piece of the event that ends at pieceEnd and is pieceSeconds long.
        void Extend(const ActivityEvent& e, std::int64_t pieceEnd, int pieceSeconds, const QStringList& ruleSites);
        // The same with the event's site (SiteOf) already known.
        void Extend(const ActivityEvent& e, std::int64_t pieceEnd, int pieceSeconds, std::optional<QString> site);
        // Adds the piece's seconds and end only, for a walk that needs no session's app or site.
        void Lengthen(ActivityState state, std::int64_t pieceEnd, int pieceSeconds);
        UseSession ToSession(bool isOpen) const;
        // The pair with the most seconds; between equal ones, the one that appeared first.
        Pair Dominant() const;

        std::int64_t End() const { return m_end; }
        int DurationSec() const { return m_activeSec + m_passiveSec; }

        // For a browser, the site its title shows (none for a blank tab); none for any other app.
        static std::optional<QString> SiteOf(const ActivityEvent& e, const QStringList& ruleSites);

    private:
        std::int64_t m_start;
        std::int64_t m_end;
        int m_activeSec = 0;
        int m_passiveSec = 0;
        std::vector<std::pair<Pair, std::int64_t>> m_pairs; // in order of first appearance
    };

    // The sessions of the events cut to [windowStart, min(now, windowEnd)], in the order they closed.
    static std::vector<UseSession> Build(const std::vector<ActivityEvent>& events, std::int64_t windowStart,
        std::int64_t windowEnd, std::int64_t now, const QStringList& ruleSites);

    // How many sessions Build makes of the events and the length of the longest, with each event's
    // system-app verdict taken from its facts; no session's app or site is worked out.
    struct Shape {
        int Count = 0;
        int LongestSec = 0;
        bool operator==(const Shape&) const = default;
    };
    static Shape ShapeOf(const std::vector<AttributionMemo::EventFacts>& events, std::int64_t windowStart,
        std::int64_t windowEnd, std::int64_t now);

    // Ends the open session, if any: kept (not open) when it lasted at least a minute.
    static void CloseIfPresent(std::optional<OpenStretch>& open, std::vector<UseSession>& result);
    // Ends the last session: open when now lies in the window and at most 90 seconds after its end,
    // and then kept whatever its length; otherwise kept when it lasted at least a minute.
    static void AppendTrailing(std::optional<OpenStretch>& open, std::vector<UseSession>& result,
        std::int64_t windowStart, std::int64_t windowEnd, std::int64_t now);
};

} // namespace qv

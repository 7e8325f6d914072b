#pragma once

#include "common/ActivityEvent.h"
#include "reporting/AttributionMemo.h"
#include "reporting/DayWindow.h"
#include "reporting/TodayEvents.h"
#include "reporting/UsageBlock.h"
#include "reporting/UsageDay.h"
#include "reporting/UsageStretch.h"
#include "usage/UsageFilter.h"
#include "usage/UsageRules.h"

#include <QDate>
#include <QTime>
#include <QtGlobal>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qv {

class GuardStore;
class IActivityEventStore;
class IClock;

// Answers the usage questions the reports, the monitors and the tray ask over and over. A finished day
// is built once and kept until the rules change; today is read afresh at most once per clock second,
// and today's total on every ask.
//
// Not safe for concurrent calls: each instance is used from one thread at a time (the stores and the
// clock it reads are thread-safe, and the rule-store version is read atomically).
class UsageHistory {
public:
    // One read of today: its window, its events with the growing stretch carried on, the rules it was
    // read with, and what is built from them on first use.
    class TodayRead {
    public:
        TodayRead(DayWindow window, std::vector<ActivityEvent> events, std::shared_ptr<const UsageRules> rules);

        const DayWindow& Window() const { return m_window; }
        const std::vector<ActivityEvent>& Events() const { return m_events; }
        const std::shared_ptr<const UsageRules>& Rules() const { return m_rules; }

        // Today's day, built on the first ask with the memo (made for the same rules) and then kept.
        const std::shared_ptr<const UsageDay>& Usage(AttributionMemo& memo);
        // Today's timeline in the view; the counted pieces are made once with the memo (made for the same
        // rules), merged on every ask.
        std::vector<UsageBlock> Blocks(UsageFilter filter, AttributionMemo& memo);

    private:
        DayWindow m_window;
        std::vector<ActivityEvent> m_events;
        std::shared_ptr<const UsageRules> m_rules;
        std::shared_ptr<const UsageDay> m_usage;
        std::optional<std::vector<UsageStretch>> m_stretches;
    };

    UsageHistory(IActivityEventStore& events, GuardStore& guards, const IClock& clock);

    // The usage day of the earliest stored event; none while there is none.
    std::optional<QDate> FirstDay();
    // One day per date from first to last inclusive, in order; empty when first is after last. Days
    // after today are empty (no slices, no sessions, no span).
    std::vector<std::shared_ptr<const UsageDay>> Days(QDate first, QDate last);
    // Days, and the days from countFrom up to the day before first counted as DayTotals counts them,
    // from the same read of the store: for a report that holds its days against the ones before.
    std::vector<std::shared_ptr<const UsageDay>> DaysCountingBefore(QDate first, QDate last, QDate countFrom);
    // The counted seconds of the day; today's are read afresh on every call, and count the stored use in
    // full even when the clock now reads earlier than its end (it was set back). An invalid date counts 0.
    int TotalSec(QDate day);
    // The TotalSec of each day from first to last inclusive, in order (empty when first is after last);
    // days after today count 0. Past days neither built nor counted before are counted from one read,
    // without working out what their use counts as, and kept while final.
    std::vector<int> DayTotals(QDate first, QDate last);
    // The counted seconds of the day before the moment (Unix seconds, clamped into the day).
    int SecondsBefore(QDate day, std::int64_t moment);
    // SecondsBefore at the clock time on the day.
    int SecondsUntil(QDate day, QTime clockTime);
    // The day's merged timeline in the view.
    std::vector<UsageBlock> Timeline(QDate day, UsageFilter filter);
    // The NowTs of the current read of today.
    std::int64_t TodayReadAt();
    // The clock the history reads today and the zone from.
    const IClock& Clock() const { return m_clock; }

private:
    // The counted pieces of one finished past day.
    using StretchList = std::shared_ptr<const std::vector<UsageStretch>>;
    // A read of one past day with the facts of its events, whose counted pieces are made only once the
    // day's timeline or seconds are asked for.
    struct ReadDay {
        std::vector<ActivityEvent> Events;
        std::vector<AttributionMemo::EventFacts> Facts; // of Events, pointing into them and the memo
        DayWindow Window;
    };
    struct DayStretches {
        QDate Day;
        StretchList Stretches; // null while Unmade holds the read they are made of
        std::shared_ptr<const ReadDay> Unmade;
    };

    void SyncRules();
    // The memo of the current rules, emptied first when it has grown past its bound.
    AttributionMemo& Memo();
    // The read of today, the date the caller took from the clock, so that one answer never mixes two
    // days when the clock passes 05:00 between two readings.
    TodayRead& ReadToday(QDate today);
    // The past days from first to last not built before, built; the past days from countFrom up to the
    // day before first neither built nor counted before, counted (as CountPast); both from one read.
    std::map<QDate, std::shared_ptr<const UsageDay>> LoadPast(QDate first, QDate last, QDate countFrom);
    // The counted seconds of the past days, in order, from one read.
    std::map<QDate, int> CountPast(const std::vector<QDate>& days);
    // The counted seconds of the past days from the events of a read shared out by day (ByDay), the
    // final ones kept; now: the clock's moment the read was made for.
    std::map<QDate, int> Count(const std::vector<ActivityEvent>& events,
        const std::map<QDate, std::vector<std::size_t>>& byDay, const std::vector<QDate>& days, std::int64_t now,
        std::optional<std::int64_t> growingId);
    // The events of the span shared out (by their index) to the usage days they touch; an event across
    // 05:00 goes to both days.
    static std::map<QDate, std::vector<std::size_t>> ByDay(
        const std::vector<ActivityEvent>& events, const DayWindow& first, const DayWindow& last);
    // Whether a past day's answers can no longer change (see the source for the rule).
    static bool IsFinal(const ActivityEvent& e, std::optional<std::int64_t> growingId);
    static bool IsFinal(const std::vector<ActivityEvent>& events, std::optional<std::int64_t> growingId);
    static bool IsFinal(const std::vector<AttributionMemo::EventFacts>& events, std::optional<std::int64_t> growingId);
    // UsageTimeline::Counted under the memo's rules, each app and title looked up in the memo.
    static std::vector<UsageStretch> Counted(
        const std::vector<ActivityEvent>& events, const DayWindow& window, AttributionMemo& memo);
    // The same with each event's facts already looked up.
    static std::vector<UsageStretch> Counted(
        const std::vector<AttributionMemo::EventFacts>& events, const DayWindow& window, const AttributionMemo& memo);
    // The counted pieces of a finished past day, through the given one-day cache.
    StretchList PastStretches(std::optional<DayStretches>& cache, const DayWindow& window);
    // The cache's pieces, made now from its read when they were not made yet.
    const StretchList& StretchesOf(DayStretches& cache) const;
    // The spans [start, end) of the events of the window that count as use, cut to the window and its
    // moment, in event order; what they count as is not worked out.
    using PieceList = std::shared_ptr<const std::vector<std::pair<std::int64_t, std::int64_t>>>;
    static PieceList CountedPieces(const std::vector<ActivityEvent>& events, const DayWindow& window);
    // CountedPieces of a past day, kept in m_beforeCache while final.
    PieceList PastPieces(const DayWindow& window);
    DayWindow WindowOf(QDate day, std::int64_t now) const;
    QDate Today() const;

    IActivityEventStore& m_events;
    GuardStore& m_guards;
    const IClock& m_clock;
    TodayEvents m_today;
    std::map<QDate, std::shared_ptr<const UsageDay>> m_dayCache;
    // The counted seconds of final past days that DayTotals counted without building them.
    std::map<QDate, int> m_totalCache;
    std::shared_ptr<const UsageRules> m_rules = UsageRules::Empty();
    // What each app and title come to under m_rules; replaced with the rules.
    std::unique_ptr<AttributionMemo> m_memo = std::make_unique<AttributionMemo>(m_rules);
    qint64 m_rulesVersion = -1;
    std::unique_ptr<TodayRead> m_todayRead;
    // The counted pieces of the last past day SecondsBefore was asked of.
    struct DayPieces {
        QDate Day;
        PieceList Pieces;
    };
    std::optional<DayPieces> m_beforeCache;
    // The counted pieces of the last past day whose timeline was asked for, or which LoadPast built last.
    std::optional<DayStretches> m_timelineCache;
    std::optional<QDate> m_firstDay;
};

} // namespace qv

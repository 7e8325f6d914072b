#include "reporting/UsageHistory.h"

#include "common/IClock.h"
#include "common/TimeProviderExtensions.h"
#include "common/WallClock.h"
#include "reporting/FlatIndex.h"
#include "reporting/TextPairKey.h"
#include "reporting/UsageDayBuilder.h"
#include "reporting/UsageTimeline.h"
#include "reporting/ZoneOffsets.h"
#include "storage/GuardStore.h"
#include "storage/IActivityEventStore.h"
#include "usage/UsageClassifier.h"

#include <algorithm>
#include <set>

namespace qv {

namespace {

// Whether stretches are the system's own, worked out once per app and, for an app whose titles decide,
// once per title. The apps and titles are known by their buffers, so the events asked about must stay
// alive while this lives.
class SystemVerdicts {
public:
    bool IsSystem(const ActivityEvent& e)
    {
        const TextPairKey app = TextPairKey::Of(e.App, QString());
        const UsageClassifier::AppVerdict* verdict = m_apps.Find(app);
        if (verdict == nullptr) {
            verdict = &m_apps.Insert(app, UsageClassifier::SystemVerdict(e.App));
        }
        if (*verdict != UsageClassifier::AppVerdict::ByTitle) {
            return *verdict == UsageClassifier::AppVerdict::System;
        }
        const TextPairKey title = TextPairKey::Of(e.Title, QString());
        if (const bool* known = m_titles.Find(title)) {
            return *known;
        }
        const bool system = UsageClassifier::IsSystemTitle(e.Title);
        m_titles.Insert(title, system);
        return system;
    }

private:
    FlatIndex<TextPairKey, UsageClassifier::AppVerdict, TextPairKey::Hash> m_apps;
    FlatIndex<TextPairKey, bool, TextPairKey::Hash> m_titles;
};

// Whether the event counts as use at all: active or passive.
bool InUse(const ActivityEvent& e)
{
    return e.State == ActivityState::Active || e.State == ActivityState::Passive;
}

} // namespace

UsageHistory::TodayRead::TodayRead(
    DayWindow window, std::vector<ActivityEvent> events, std::shared_ptr<const UsageRules> rules)
    : m_window(std::move(window))
    , m_events(std::move(events))
    , m_rules(std::move(rules))
{
}

const std::shared_ptr<const UsageDay>& UsageHistory::TodayRead::Usage(AttributionMemo& memo)
{
    if (!m_usage) {
        m_usage = std::make_shared<const UsageDay>(UsageDayBuilder::Build(m_window, m_events, memo));
    }
    return m_usage;
}

std::vector<UsageBlock> UsageHistory::TodayRead::Blocks(UsageFilter filter, AttributionMemo& memo)
{
    if (!m_stretches) {
        m_stretches = UsageHistory::Counted(m_events, m_window, memo);
    }
    return UsageTimeline::Merged(*m_stretches, filter);
}

UsageHistory::UsageHistory(IActivityEventStore& events, GuardStore& guards, const IClock& clock)
    : m_events(events)
    , m_guards(guards)
    , m_clock(clock)
    , m_today(events)
{
}

QDate UsageHistory::Today() const
{
    return TimeProviderExtensions::Today(m_clock);
}

DayWindow UsageHistory::WindowOf(QDate day, std::int64_t now) const
{
    DayWindow window = DayWindow::For(day, m_clock);
    window.NowTs = now;
    return window;
}

void UsageHistory::SyncRules()
{
    const qint64 version = m_guards.Version();
    if (version == m_rulesVersion) {
        return;
    }
    // The version is read before the rules, so a change racing with this read is picked up again on
    // the next call rather than missed.
    m_rulesVersion = version;
    m_rules = UsageRules::Of(m_guards.Groups());
    m_memo = std::make_unique<AttributionMemo>(m_rules);
    m_dayCache.clear();
    m_totalCache.clear();
    m_beforeCache.reset();
    m_timelineCache.reset();
    m_todayRead.reset();
}

AttributionMemo& UsageHistory::Memo()
{
    // A year of varied titles holds far more pairs than the few thousand a month repeats; the bound keeps
    // an instance that lives for the whole run small.
    constexpr std::size_t kMostPairs = 50'000;
    if (m_memo->Size() > kMostPairs) {
        if (m_timelineCache && m_timelineCache->Unmade) {
            // Its facts point into the memo.
            StretchesOf(*m_timelineCache);
        }
        m_memo->Clear();
    }
    return *m_memo;
}

UsageHistory::TodayRead& UsageHistory::ReadToday(QDate today)
{
    const DayWindow window = DayWindow::For(today, m_clock);
    if (m_todayRead && m_todayRead->Window().Day == window.Day && m_todayRead->Window().NowTs == window.NowTs) {
        return *m_todayRead;
    }
    m_todayRead = std::make_unique<TodayRead>(window, m_today.Read(window), m_rules);
    return *m_todayRead;
}

std::optional<QDate> UsageHistory::FirstDay()
{
    if (!m_firstDay) {
        if (const std::optional<ActivityEvent> first = m_events.GetFirst()) {
            m_firstDay = WallClock::DayOf(first->StartTs, m_clock.LocalTimeZone());
        }
    }
    return m_firstDay;
}

std::vector<std::shared_ptr<const UsageDay>> UsageHistory::Days(QDate first, QDate last)
{
    return DaysCountingBefore(first, last, first);
}

std::vector<std::shared_ptr<const UsageDay>> UsageHistory::DaysCountingBefore(QDate first, QDate last, QDate countFrom)
{
    SyncRules();
    std::vector<std::shared_ptr<const UsageDay>> days;
    if (!first.isValid() || !last.isValid() || first > last) {
        return days;
    }
    const QDate today = Today();
    const std::map<QDate, std::shared_ptr<const UsageDay>> loaded
        = LoadPast(first, std::min(last, today.addDays(-1)), countFrom.isValid() ? countFrom : first);
    days.reserve(static_cast<std::size_t>(first.daysTo(last) + 1));
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        if (day < today) {
            const auto cached = m_dayCache.find(day);
            days.push_back(cached != m_dayCache.end() ? cached->second : loaded.at(day));
        } else if (day == today) {
            TodayRead& read = ReadToday(today);
            days.push_back(read.Usage(Memo()));
        } else {
            days.push_back(std::make_shared<const UsageDay>(day, UsageDay::SliceMap(), 0, 0, std::nullopt));
        }
    }
    return days;
}

std::map<QDate, std::shared_ptr<const UsageDay>> UsageHistory::LoadPast(QDate first, QDate last, QDate countFrom)
{
    std::map<QDate, std::shared_ptr<const UsageDay>> built;
    std::vector<QDate> missing;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        if (!m_dayCache.contains(day)) {
            missing.push_back(day);
        }
    }
    std::vector<QDate> uncounted;
    const QDate yesterday = Today().addDays(-1);
    for (QDate day = countFrom; day < first && day <= yesterday; day = day.addDays(1)) {
        if (!m_dayCache.contains(day) && !m_totalCache.contains(day)) {
            uncounted.push_back(day);
        }
    }
    if (missing.empty()) {
        CountPast(uncounted);
        return built;
    }
    const std::optional<std::int64_t> growingId = m_events.GrowingId();
    const QDate from = uncounted.empty() ? missing.front() : uncounted.front();
    const DayWindow firstWindow = DayWindow::For(from, m_clock);
    const std::int64_t now = firstWindow.NowTs;
    const DayWindow lastWindow = missing.back() == from ? firstWindow : WindowOf(missing.back(), now);
    std::vector<ActivityEvent> events = m_events.GetOverlapping(firstWindow.StartTs, lastWindow.EndTs);
    const std::map<QDate, std::vector<std::size_t>> byDay = ByDay(events, firstWindow, lastWindow);
    Count(events, byDay, uncounted, now, growingId);
    // Each app and title looked up once for the whole read, not once per day and use; the events that
    // lie only in the days before, which are just counted, are left out.
    std::size_t firstBuilt = events.size();
    for (const QDate day : missing) {
        if (const auto found = byDay.find(day); found != byDay.end() && !found->second.empty()) {
            firstBuilt = std::min(firstBuilt, found->second.front());
        }
    }
    AttributionMemo& memo = Memo();
    const std::vector<AttributionMemo::EventFacts> facts = memo.OfEach(events, firstBuilt);
    std::vector<AttributionMemo::EventFacts> dayEvents;
    for (const QDate day : missing) {
        const DayWindow window = day == lastWindow.Day ? lastWindow : WindowOf(day, now);
        dayEvents.clear();
        if (const auto found = byDay.find(day); found != byDay.end()) {
            for (const std::size_t index : found->second) {
                dayEvents.push_back(facts[index - firstBuilt]);
            }
        }
        auto usage = std::make_shared<const UsageDay>(UsageDayBuilder::Build(window, dayEvents, memo));
        if (IsFinal(dayEvents, growingId)) {
            m_dayCache.emplace(day, usage);
            if (day == missing.back()) {
                // A day report asks for the day's timeline and seconds right after its usage: its counted
                // pieces come from the facts of its events. A read of that day alone is kept for them as
                // it is (they are made when asked for); of a longer read, they are made now.
                // (The last day: neither the read nor these facts are needed after it.)
                if (missing.size() == 1 && uncounted.empty()) {
                    m_timelineCache = DayStretches { .Day = day,
                        .Stretches = nullptr,
                        .Unmade = std::make_shared<const ReadDay>(
                            ReadDay { .Events = std::move(events), .Facts = std::move(dayEvents), .Window = window }) };
                } else {
                    m_timelineCache = DayStretches { .Day = day,
                        .Stretches
                        = std::make_shared<const std::vector<UsageStretch>>(Counted(dayEvents, window, memo)),
                        .Unmade = nullptr };
                }
            }
        }
        built.emplace(day, std::move(usage));
    }
    return built;
}

std::map<QDate, int> UsageHistory::CountPast(const std::vector<QDate>& days)
{
    if (days.empty()) {
        return {};
    }
    const std::optional<std::int64_t> growingId = m_events.GrowingId();
    const DayWindow firstWindow = DayWindow::For(days.front(), m_clock);
    const std::int64_t now = firstWindow.NowTs;
    const DayWindow lastWindow = days.back() == days.front() ? firstWindow : WindowOf(days.back(), now);
    const std::vector<ActivityEvent> events = m_events.GetOverlapping(firstWindow.StartTs, lastWindow.EndTs);
    return Count(events, ByDay(events, firstWindow, lastWindow), days, now, growingId);
}

std::map<QDate, int> UsageHistory::Count(const std::vector<ActivityEvent>& events,
    const std::map<QDate, std::vector<std::size_t>>& byDay, const std::vector<QDate>& days, std::int64_t now,
    std::optional<std::int64_t> growingId)
{
    std::map<QDate, int> counted;
    SystemVerdicts verdicts;
    for (const QDate day : days) {
        const DayWindow window = WindowOf(day, now);
        const std::int64_t to = std::min(window.NowTs, window.EndTs);
        std::int64_t total = 0;
        bool final = true;
        if (const auto found = byDay.find(day); found != byDay.end()) {
            for (const std::size_t index : found->second) {
                const ActivityEvent& e = events[index];
                final = final && IsFinal(e, growingId);
                const std::int64_t start = std::max(e.StartTs, window.StartTs);
                const std::int64_t end = std::min(e.StartTs + e.DurationSec, to);
                if (end > start && InUse(e) && !verdicts.IsSystem(e)) {
                    total += end - start;
                }
            }
        }
        if (final) {
            m_totalCache.emplace(day, static_cast<int>(total));
        }
        counted.emplace(day, static_cast<int>(total));
    }
    return counted;
}

std::vector<int> UsageHistory::DayTotals(QDate first, QDate last)
{
    SyncRules();
    std::vector<int> totals;
    if (!first.isValid() || !last.isValid() || first > last) {
        return totals;
    }
    const QDate today = Today();
    std::vector<QDate> missing;
    for (QDate day = first; day <= last && day < today; day = day.addDays(1)) {
        if (!m_dayCache.contains(day) && !m_totalCache.contains(day)) {
            missing.push_back(day);
        }
    }
    const std::map<QDate, int> counted = CountPast(missing);
    totals.reserve(static_cast<std::size_t>(first.daysTo(last) + 1));
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        if (day < today) {
            if (const auto built = m_dayCache.find(day); built != m_dayCache.end()) {
                totals.push_back(built->second->TotalSec());
            } else if (const auto kept = m_totalCache.find(day); kept != m_totalCache.end()) {
                totals.push_back(kept->second);
            } else {
                totals.push_back(counted.at(day));
            }
        } else if (day == today) {
            const TodayRead& read = ReadToday(today);
            totals.push_back(UsageTimeline::CountedTotal(read.Events(), read.Window()));
        } else {
            totals.push_back(0);
        }
    }
    return totals;
}

std::map<QDate, std::vector<std::size_t>> UsageHistory::ByDay(
    const std::vector<ActivityEvent>& events, const DayWindow& first, const DayWindow& last)
{
    // WallClock::DayOf with the zone's offsets over the span looked up once.
    const ZoneOffsets offsets(first.Zone, first.StartTs, last.EndTs);
    const auto dayOf = [&offsets](std::int64_t moment) {
        static const QDate epoch(1970, 1, 1);
        constexpr std::int64_t kDayStart = 5 * 3600;
        constexpr std::int64_t kDay = 86400;
        const std::int64_t local = moment + offsets.At(moment) - kDayStart;
        return epoch.addDays(local >= 0 ? local / kDay : -((-local + kDay - 1) / kDay));
    };
    // Under one offset the local time only grows, so a span whose ends lie in one day lies in it whole,
    // and so does every event that reaches into it: its events' days need not be worked out one by one.
    std::optional<QDate> onlyDay;
    if (offsets.Constant() && first.StartTs < last.EndTs && dayOf(first.StartTs) == dayOf(last.EndTs - 1)) {
        onlyDay = dayOf(first.StartTs);
    }
    std::map<QDate, std::vector<std::size_t>> byDay;
    auto hint = byDay.end();
    for (std::size_t index = 0; index < events.size(); ++index) {
        const ActivityEvent& e = events[index];
        const std::int64_t start = std::max(e.StartTs, first.StartTs);
        const std::int64_t end = std::min(e.StartTs + e.DurationSec, last.EndTs);
        if (end <= start) {
            continue;
        }
        const QDate lastDay = onlyDay ? *onlyDay : dayOf(end - 1);
        for (QDate day = onlyDay ? *onlyDay : dayOf(start); day <= lastDay; day = day.addDays(1)) {
            // The events come by start, so the day is mostly the one last used.
            if (hint == byDay.end() || hint->first != day) {
                hint = byDay.try_emplace(day).first;
            }
            hint->second.push_back(index);
        }
    }
    return byDay;
}

// A past day's answers are final unless they hold the stretch the tracker is still extending in a
// state that counts: that stretch may still grow into the day (its stored end can lag behind the clock
// by a tick) or be cut back to when the input stopped once it turns idle.
bool UsageHistory::IsFinal(const ActivityEvent& e, std::optional<std::int64_t> growingId)
{
    return !growingId || e.Id != *growingId || (e.State != ActivityState::Active && e.State != ActivityState::Passive);
}

bool UsageHistory::IsFinal(const std::vector<ActivityEvent>& events, std::optional<std::int64_t> growingId)
{
    return std::all_of(events.begin(), events.end(), [&](const ActivityEvent& e) { return IsFinal(e, growingId); });
}

bool UsageHistory::IsFinal(
    const std::vector<AttributionMemo::EventFacts>& events, std::optional<std::int64_t> growingId)
{
    return std::all_of(events.begin(), events.end(),
        [&](const AttributionMemo::EventFacts& entry) { return IsFinal(*entry.Event, growingId); });
}

std::vector<UsageStretch> UsageHistory::Counted(
    const std::vector<ActivityEvent>& events, const DayWindow& window, AttributionMemo& memo)
{
    return Counted(memo.OfEach(events), window, memo);
}

std::vector<UsageStretch> UsageHistory::Counted(
    const std::vector<AttributionMemo::EventFacts>& events, const DayWindow& window, const AttributionMemo& memo)
{
    std::vector<UsageStretch> counted;
    counted.reserve(events.size());
    const std::int64_t to = std::min(window.NowTs, window.EndTs);
    for (const AttributionMemo::EventFacts& entry : events) {
        if (const auto piece = UsageDayBuilder::CountedPiece(entry, window.StartTs, to)) {
            counted.push_back(UsageStretch {
                .Attribution = memo.Attribution(*entry.PairFacts), .StartTs = piece->first, .EndTs = piece->second });
        }
    }
    return counted;
}

UsageHistory::StretchList UsageHistory::PastStretches(std::optional<DayStretches>& cache, const DayWindow& window)
{
    if (cache && cache->Day == window.Day) {
        return StretchesOf(*cache);
    }
    const std::optional<std::int64_t> growingId = m_events.GrowingId();
    const std::vector<ActivityEvent> events = m_events.GetOverlapping(window.StartTs, window.EndTs);
    const bool final = IsFinal(events, growingId);
    std::vector<UsageStretch> counted = Counted(events, window, Memo());
    auto stretches = std::make_shared<const std::vector<UsageStretch>>(std::move(counted));
    if (final) {
        cache = DayStretches { .Day = window.Day, .Stretches = stretches };
    } else {
        cache.reset();
    }
    return stretches;
}

const UsageHistory::StretchList& UsageHistory::StretchesOf(DayStretches& cache) const
{
    if (!cache.Stretches) {
        const ReadDay& read = *cache.Unmade;
        cache.Stretches = std::make_shared<const std::vector<UsageStretch>>(Counted(read.Facts, read.Window, *m_memo));
        cache.Unmade.reset();
    }
    return cache.Stretches;
}

UsageHistory::PieceList UsageHistory::CountedPieces(const std::vector<ActivityEvent>& events, const DayWindow& window)
{
    auto pieces = std::make_shared<std::vector<std::pair<std::int64_t, std::int64_t>>>();
    pieces->reserve(events.size());
    const std::int64_t to = std::min(window.NowTs, window.EndTs);
    SystemVerdicts verdicts;
    for (const ActivityEvent& e : events) {
        const std::int64_t start = std::max(e.StartTs, window.StartTs);
        const std::int64_t end = std::min(e.StartTs + e.DurationSec, to);
        if (end > start && InUse(e) && !verdicts.IsSystem(e)) {
            pieces->emplace_back(start, end);
        }
    }
    return pieces;
}

UsageHistory::PieceList UsageHistory::PastPieces(const DayWindow& window)
{
    if (m_beforeCache && m_beforeCache->Day == window.Day) {
        return m_beforeCache->Pieces;
    }
    PieceList pieces;
    bool final = true;
    if (m_timelineCache && m_timelineCache->Day == window.Day) {
        // The counted pieces of the day's timeline, which is kept only while final.
        auto spans = std::make_shared<std::vector<std::pair<std::int64_t, std::int64_t>>>();
        const StretchList& stretches = StretchesOf(*m_timelineCache);
        spans->reserve(stretches->size());
        for (const UsageStretch& stretch : *stretches) {
            spans->emplace_back(stretch.StartTs, stretch.EndTs);
        }
        pieces = std::move(spans);
    } else {
        const std::optional<std::int64_t> growingId = m_events.GrowingId();
        const std::vector<ActivityEvent> read = m_events.GetOverlapping(window.StartTs, window.EndTs);
        final = IsFinal(read, growingId);
        pieces = CountedPieces(read, window);
    }
    if (final) {
        m_beforeCache = DayPieces { .Day = window.Day, .Pieces = pieces };
    } else {
        m_beforeCache.reset();
    }
    return pieces;
}

int UsageHistory::TotalSec(QDate day)
{
    const QDate today = Today();
    if (day == today) {
        DayWindow window = DayWindow::For(today, m_clock);
        const std::vector<ActivityEvent> events = m_today.Read(window);
        // Use that is stored has happened, even when the clock was set back behind its end since: the
        // day's count never shrinks for that (a limit reached would otherwise come back only after as
        // much use again). The window still ends the day.
        for (const ActivityEvent& e : events) {
            window.NowTs = std::max(window.NowTs, std::min(e.StartTs + e.DurationSec, window.EndTs));
        }
        return UsageTimeline::CountedTotal(events, window);
    }
    // DayTotals gives nothing for an invalid date, which has no counted seconds.
    const std::vector<int> totals = DayTotals(day, day);
    return totals.empty() ? 0 : totals.front();
}

int UsageHistory::SecondsBefore(QDate day, std::int64_t moment)
{
    SyncRules();
    DayWindow window = DayWindow::For(day, m_clock);
    const std::int64_t until = std::max(window.StartTs, std::min(moment, window.EndTs));
    std::int64_t total = 0;
    if (day < Today()) {
        const PieceList pieces = PastPieces(window);
        for (const auto& [start, end] : *pieces) {
            total += std::max<std::int64_t>(0, std::min(until, end) - start);
        }
        return static_cast<int>(total);
    }
    const std::vector<ActivityEvent> events = m_events.GetOverlapping(window.StartTs, until);
    window.EndTs = until;
    const PieceList pieces = CountedPieces(events, window);
    for (const auto& [start, end] : *pieces) {
        total += end - start;
    }
    return static_cast<int>(total);
}

int UsageHistory::SecondsUntil(QDate day, QTime clockTime)
{
    return SecondsBefore(day, DayWindow::For(day, m_clock).At(clockTime));
}

std::vector<UsageBlock> UsageHistory::Timeline(QDate day, UsageFilter filter)
{
    SyncRules();
    const QDate today = Today();
    if (day < today) {
        return UsageTimeline::Merged(*PastStretches(m_timelineCache, DayWindow::For(day, m_clock)), filter);
    }
    if (day > today) {
        return {};
    }
    return ReadToday(today).Blocks(filter, Memo());
}

std::int64_t UsageHistory::TodayReadAt()
{
    return ReadToday(Today()).Window().NowTs;
}

} // namespace qv

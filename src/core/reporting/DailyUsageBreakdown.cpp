#include "reporting/DailyUsageBreakdown.h"

#include "common/IClock.h"
#include "common/TimeProviderExtensions.h"
#include "matching/KnownBrowsers.h"
#include "reporting/DayWindow.h"
#include "reporting/Format.h"
#include "storage/GuardStore.h"
#include "storage/IActivityEventStore.h"
#include "usage/UsageClassifier.h"

#include <QHash>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {

namespace {

struct KeyHash {
    std::size_t operator()(const QString& key) const noexcept { return qHash(key); }
    std::size_t operator()(const std::pair<QString, QString>& key) const noexcept
    {
        return qHashMulti(0, key.first, key.second);
    }
};

// Seconds per key, remembered in the order keys were first met so that equal seconds keep that order.
template <typename Key> class Table {
public:
    // Adds the seconds to the key's entry, made with the row on first use.
    void Add(const Key& key, std::int64_t seconds, const std::function<AppUsageRow()>& makeRow)
    {
        const auto [found, added] = m_index.try_emplace(key, m_entries.size());
        if (added) {
            m_entries.emplace_back(makeRow(), 0);
        }
        m_entries[found->second].second += seconds;
    }

    std::vector<AppUsageRow> Ranked(int limit) &&
    {
        std::stable_sort(
            m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        const std::size_t count
            = limit > 0 ? std::min(m_entries.size(), static_cast<std::size_t>(limit)) : m_entries.size();
        std::vector<AppUsageRow> rows;
        rows.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            rows.push_back(std::move(m_entries[i].first));
        }
        return rows;
    }

private:
    std::unordered_map<Key, std::size_t, KeyHash> m_index;
    std::vector<std::pair<AppUsageRow, std::int64_t>> m_entries;
};

} // namespace

DailyUsageBreakdown::DailyUsageBreakdown(IActivityEventStore& events, GuardStore& guards, const IClock& clock)
    : m_events(events)
    , m_guards(guards)
    , m_clock(clock)
    , m_today(events)
{
}

DailyUsage DailyUsageBreakdown::ForDay(QDate day, int limit)
{
    const DayWindow window = DayWindow::For(day, m_clock);
    const QStringList ruleSites = m_guards.RuleWebsites();
    std::vector<ActivityEvent> events = day == TimeProviderExtensions::Today(m_clock)
        ? m_today.Read(window)
        : m_events.GetOverlapping(window.StartTs, window.EndTs);
    std::stable_sort(events.begin(), events.end(),
        [](const ActivityEvent& a, const ActivityEvent& b) { return a.StartTs < b.StartTs; });

    const std::int64_t limitTs = std::min(window.NowTs, window.EndTs);
    Table<QString> apps; // keyed by the case-folded process name
    Table<std::pair<QString, QString>> sites; // keyed by (site, browser's friendly name)
    for (const ActivityEvent& e : events) {
        const std::int64_t start = std::max(e.StartTs, window.StartTs);
        const std::int64_t end = std::min(e.StartTs + e.DurationSec, limitTs);
        if (end <= start || e.State == ActivityState::Idle || UsageClassifier::IsSystemApp(e.App, e.Title)) {
            continue;
        }
        const std::int64_t seconds = end - start;
        apps.Add(e.App.toCaseFolded(), seconds, [&e] { return AppUsageRow { .App = e.App, .Site = std::nullopt }; });
        if (!KnownBrowsers::Contains(e.App)) {
            continue;
        }
        if (std::optional<QString> site = UsageClassifier::SiteFromTitle(e.Title, &ruleSites)) {
            const QString browser = Format::FriendlyApp(e.App);
            sites.Add({ *site, browser }, seconds, [&] { return AppUsageRow { .App = browser, .Site = *site }; });
        }
    }
    return DailyUsage { .Apps = std::move(apps).Ranked(limit), .Sites = std::move(sites).Ranked(limit) };
}

} // namespace qv

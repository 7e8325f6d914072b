#include "reporting/DailyUsageBreakdown.h"

#include "common/IClock.h"
#include "common/TimeProviderExtensions.h"
#include "matching/KnownBrowsers.h"
#include "matching/PreparedSites.h"
#include "reporting/DayWindow.h"
#include "reporting/FlatIndex.h"
#include "reporting/Format.h"
#include "reporting/TextPairKey.h"
#include "storage/GuardStore.h"
#include "storage/IActivityEventStore.h"
#include "usage/UsageClassifier.h"
#include "usage/UsageRules.h"

#include <QHash>
#include <algorithm>
#include <cstdint>
#include <memory>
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
    // The place of the key's entry, made with the row on first use.
    template <typename MakeRow> std::size_t EntryOf(const Key& key, MakeRow&& makeRow)
    {
        const auto [found, added] = m_index.try_emplace(key, m_entries.size());
        if (added) {
            m_entries.emplace_back(makeRow(), 0);
        }
        return found->second;
    }
    void Add(std::size_t entry, std::int64_t seconds) { m_entries[entry].second += seconds; }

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

// Where the counted time of one app and title goes: nowhere for a system app, else an app entry and, for a
// browser title that shows a site, a site entry.
struct PairEntries {
    bool SystemApp = false;
    std::size_t App = 0;
    std::optional<std::size_t> Site;
};

// What one app comes to whatever its title.
struct AppParts {
    UsageClassifier::AppVerdict System = UsageClassifier::AppVerdict::NotSystem;
    bool Browser = false;
    std::optional<std::size_t> Entry; // its app entry, made at its first counted event
    QString Friendly; // a browser's friendly name
};

// What one title comes to whatever its app, each part worked out on first use.
struct TitleParts {
    std::optional<bool> SystemTitle;
    std::optional<std::optional<QString>> Site;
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
    // The rules' website patterns, prepared once for every title of the day (and kept until they change).
    const std::shared_ptr<const UsageRules> rules = UsageRules::Of(m_guards.Groups());
    const PreparedSites& ruleSites = *rules->PreparedRuleSites;
    std::vector<ActivityEvent> events = day == TimeProviderExtensions::Today(m_clock)
        ? m_today.Read(window)
        : m_events.GetOverlapping(window.StartTs, window.EndTs);
    // The store gives them in this order already.
    const auto byStart = [](const ActivityEvent& a, const ActivityEvent& b) { return a.StartTs < b.StartTs; };
    if (!std::is_sorted(events.begin(), events.end(), byStart)) {
        std::stable_sort(events.begin(), events.end(), byStart);
    }

    const std::int64_t limitTs = std::min(window.NowTs, window.EndTs);
    Table<QString> apps; // keyed by the case-folded process name
    Table<std::pair<QString, QString>> sites; // keyed by (site, browser's friendly name)
    // Each app and title worked out once, at its first counted event, so that entries are still made in
    // the order their keys are first met; what the app alone or the title alone decides is worked out
    // once per app or title. The events keep every buffer alive. A day meets hundreds of pairs, so they
    // are kept in flat tables rather than a node per pair.
    FlatIndex<TextPairKey, PairEntries, TextPairKey::Hash> pairs(std::min<std::size_t>(events.size(), 1024));
    std::vector<AppParts> appParts;
    FlatIndex<TextPairKey, std::size_t, TextPairKey::Hash> appIds(64);
    std::vector<TitleParts> titleParts;
    FlatIndex<TextPairKey, std::size_t, TextPairKey::Hash> titleIds(256);
    for (const ActivityEvent& e : events) {
        const std::int64_t start = std::max(e.StartTs, window.StartTs);
        const std::int64_t end = std::min(e.StartTs + e.DurationSec, limitTs);
        if (end <= start || e.State == ActivityState::Idle) {
            continue;
        }
        const TextPairKey key = TextPairKey::Of(e.App, e.Title);
        const PairEntries* found = pairs.Find(key);
        if (found == nullptr) {
            const TextPairKey appKey = TextPairKey::Of(e.App, QString());
            const std::size_t* appId = appIds.Find(appKey);
            if (appId == nullptr) {
                AppParts parts;
                parts.System = UsageClassifier::SystemVerdict(e.App);
                parts.Browser = KnownBrowsers::Contains(e.App);
                if (parts.Browser) {
                    parts.Friendly = Format::FriendlyApp(e.App);
                }
                appParts.push_back(std::move(parts));
                appId = &appIds.Insert(appKey, appParts.size() - 1);
            }
            AppParts& appPart = appParts[*appId];
            const TextPairKey titleKey = TextPairKey::Of(e.Title, QString());
            const std::size_t* titleId = titleIds.Find(titleKey);
            if (titleId == nullptr) {
                titleParts.emplace_back();
                titleId = &titleIds.Insert(titleKey, titleParts.size() - 1);
            }
            TitleParts& titlePart = titleParts[*titleId];
            PairEntries entries;
            entries.SystemApp = UsageClassifier::IsSystem(appPart.System, e.Title, titlePart.SystemTitle);
            if (!entries.SystemApp) {
                if (!appPart.Entry) {
                    appPart.Entry = apps.EntryOf(
                        e.App.toCaseFolded(), [&e] { return AppUsageRow { .App = e.App, .Site = std::nullopt }; });
                }
                entries.App = *appPart.Entry;
                if (appPart.Browser) {
                    if (!titlePart.Site) {
                        titlePart.Site = UsageClassifier::SiteFromTitle(e.Title, ruleSites);
                    }
                    if (const std::optional<QString>& site = *titlePart.Site) {
                        const QString& browser = appPart.Friendly;
                        entries.Site = sites.EntryOf(
                            { *site, browser }, [&] { return AppUsageRow { .App = browser, .Site = *site }; });
                    }
                }
            }
            found = &pairs.Insert(key, entries);
        }
        const PairEntries& entries = *found;
        if (entries.SystemApp) {
            continue;
        }
        const std::int64_t seconds = end - start;
        apps.Add(entries.App, seconds);
        if (entries.Site) {
            sites.Add(*entries.Site, seconds);
        }
    }
    return DailyUsage { .Apps = std::move(apps).Ranked(limit), .Sites = std::move(sites).Ranked(limit) };
}

} // namespace qv

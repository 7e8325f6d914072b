#pragma once

#include "common/ActivityEvent.h"
#include "common/TextIdIndex.h"
#include "matching/PreparedSites.h"
#include "reporting/ChunkedList.h"
#include "reporting/FlatIndex.h"
#include "reporting/UsageItemHash.h"
#include "usage/UsageAttribution.h"
#include "usage/UsageClassifier.h"
#include "usage/UsageFilter.h"
#include "usage/UsageItem.h"
#include "usage/UsageRules.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qv {

// What one app and window title come to under one set of rules, worked out once per pair: whether the app
// is one of the system's own, the site a browser's title shows, and what a counted stretch of the pair
// counts as. The reports meet the same apps and titles thousands of times over a month, and working
// them out (friendly names, site parsing, rule matching) costs far more than looking them up. A month
// also holds thousands of distinct pairs made of a few dozen apps and a few hundred titles, so what
// depends on the app alone or on the title alone is worked out once per app or title, and a pair only
// puts those parts together.
//
// Not safe for concurrent use; the rules must outlive the memo.
class AttributionMemo {
public:
    // The views a day is built in, in the order of Facts::Items.
    static constexpr std::array<UsageFilter, 4> kViews { UsageFilter::All, UsageFilter::Websites, UsageFilter::Apps,
        UsageFilter::RuleApps };
    // An item id for a view that leaves the pair out.
    static constexpr int kNoItem = -1;

    struct Facts {
        // UsageClassifier::IsSystemApp of the pair.
        bool SystemApp = false;
        // Item ids (see Item) of the app's own item and of the specific item a counted stretch of the pair
        // counts as; kNoItem for a system app. Attribution puts them together.
        int AppItem = kNoItem;
        int SpecificItem = kNoItem;
        // How far the rules cover a counted stretch of the pair; meaningless for a system app.
        RuleCover Cover = RuleCover::None;
        // For a known browser, the site of the title as Site gives it, kept once per title in the memo
        // until Clear; null for any other app.
        const std::optional<QString>* TitleSite = nullptr;
        // Dense, in order of first ask: 0, 1, 2, ...
        std::size_t Index = 0;
        // Per view of kViews, the id (see Item) of the item the pair counts under there, or kNoItem;
        // all kNoItem for a system app.
        std::array<int, kViews.size()> Items { kNoItem, kNoItem, kNoItem, kNoItem };
    };

    // An event with the facts of its app and title; no facts for an idle event.
    struct EventFacts {
        const ActivityEvent* Event = nullptr;
        const Facts* PairFacts = nullptr;
    };

    explicit AttributionMemo(std::shared_ptr<const UsageRules> rules);

    const std::shared_ptr<const UsageRules>& Rules() const { return m_rules; }
    // The facts of the pair; the reference stays valid until Clear or the memo's end.
    const Facts& Of(const QString& app, const QString& title);
    // Each event, in order, with the facts of its pair unless it is idle.
    // A read gives the rows of one app and title the same text buffers, so the pairs are told apart by
    // their buffers before their texts are ever hashed. The entries point into the events.
    std::vector<EventFacts> OfEach(const std::vector<ActivityEvent>& events);
    // The same for the events from the index on; entry i is of events[from + i].
    std::vector<EventFacts> OfEach(const std::vector<ActivityEvent>& events, std::size_t from);
    std::size_t Size() const { return m_facts.size(); }
    // What a counted stretch of the pair counts as; meaningless for a system app.
    UsageAttribution Attribution(const Facts& facts) const;
    // For a known browser, the site UsageClassifier::SiteFromTitle finds in the pair's title with the
    // rules' website patterns (which may be none); none for any other app.
    static std::optional<QString> Site(const Facts& facts);
    // The item of an id from Facts::Items; ids are dense from 0 and stay until Clear.
    const UsageItem& Item(int id) const { return m_items[static_cast<std::size_t>(id)]; }
    std::size_t ItemCount() const { return m_items.size(); }
    void Clear();

private:
    // What an app comes to whatever its title.
    struct AppFacts {
        QString App;
        UsageItem Item;
        int ItemId = kNoItem;
        bool Browser = false;
        UsageClassifier::AppVerdict System = UsageClassifier::AppVerdict::NotSystem;
        bool WholeApp = false; // an app member of an enabled rule matches it
        int OtherPagesId = kNoItem; // the item of a browser's other pages, made on first use
    };
    // What a title comes to whatever its app; each part worked out on first use.
    struct TitleFacts {
        QString Title;
        std::optional<bool> SystemTitle;
        std::optional<std::optional<QString>> Site; // as a browser shows it
        int SiteId = kNoItem; // the item of Site, made on first use
        std::optional<bool> CoveredInBrowser;
        std::optional<bool> CoveredElsewhere;
    };

    int ItemId(const UsageItem& item);
    std::size_t AppId(const QString& app);
    std::size_t TitleId(const QString& title);
    const Facts& OfIds(std::size_t app, std::size_t title);
    Facts Make(AppFacts& app, TitleFacts& title);

    std::shared_ptr<const UsageRules> m_rules;
    std::shared_ptr<const PreparedSites> m_sites; // the rules' website patterns, prepared once
    ChunkedList<Facts, 128> m_facts; // by Index; references stay valid as it grows
    std::vector<AppFacts> m_apps; // by app id
    TextIdIndex m_appIds;
    ChunkedList<TitleFacts, 128> m_titles; // by title id
    TextIdIndex m_titleIds;
    struct IdHash {
        std::size_t operator()(std::uint64_t key) const noexcept { return static_cast<std::size_t>(key); }
    };
    // By app id in the high half and title id in the low half.
    FlatIndex<std::uint64_t, std::size_t, IdHash> m_index;
    std::vector<UsageItem> m_items; // by id
    TextIdIndex m_itemIds;
};

} // namespace qv

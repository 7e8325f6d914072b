#include "reporting/AttributionMemo.h"

#include "common/TextHash.h"
#include "matching/KnownBrowsers.h"
#include "reporting/TextPairKey.h"

#include <algorithm>
#include <cstddef>
#include <functional>

namespace qv {

AttributionMemo::AttributionMemo(std::shared_ptr<const UsageRules> rules)
    : m_rules(std::move(rules))
    , m_sites(m_rules->PreparedRuleSites ? m_rules->PreparedRuleSites
                                         : std::make_shared<const PreparedSites>(
                                             m_rules->Sites ? PreparedSites(*m_rules->Sites) : PreparedSites()))
    // Room for what one day's use meets, so that a report's first read does not grow the tables.
    , m_appIds(64)
    , m_titleIds(256)
    , m_index(256)
    , m_itemIds(128)
{
    m_apps.reserve(64);
    m_items.reserve(128);
}

namespace {

// Several times cheaper here than qHash.
std::uint64_t hashOf(const QString& text)
{
    return TextHash::Of(text.constData(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
}

} // namespace

int AttributionMemo::ItemId(const UsageItem& item)
{
    const std::uint64_t hash = UsageItemHash()(item);
    if (const std::optional<std::size_t> known
        = m_itemIds.Find(hash, [&](std::size_t id) { return m_items[id] == item; })) {
        return static_cast<int>(*known);
    }
    return static_cast<int>(m_itemIds.Append(m_items, hash, item));
}

std::size_t AttributionMemo::AppId(const QString& app)
{
    const std::uint64_t hash = hashOf(app);
    if (const std::optional<std::size_t> known
        = m_appIds.Find(hash, [&](std::size_t id) { return m_apps[id].App == app; })) {
        return *known;
    }
    AppFacts facts;
    facts.App = app;
    facts.Item = UsageAttribution::AppItem(app);
    facts.ItemId = ItemId(facts.Item);
    facts.Browser = KnownBrowsers::Contains(app);
    facts.System = UsageClassifier::SystemVerdict(app);
    facts.WholeApp = m_rules->Matcher && m_rules->Matcher->CoversApp(app);
    return m_appIds.Append(m_apps, hash, std::move(facts));
}

std::size_t AttributionMemo::TitleId(const QString& title)
{
    const std::uint64_t hash = hashOf(title);
    if (const std::optional<std::size_t> known
        = m_titleIds.Find(hash, [&](std::size_t id) { return m_titles[id].Title == title; })) {
        return *known;
    }
    return m_titleIds.Append(m_titles, hash, TitleFacts { .Title = title });
}

AttributionMemo::Facts AttributionMemo::Make(AppFacts& app, TitleFacts& title)
{
    Facts facts;
    facts.Index = m_facts.size();
    facts.SystemApp = UsageClassifier::IsSystem(app.System, title.Title, title.SystemTitle);
    if (app.Browser) {
        if (!title.Site) {
            title.Site = UsageClassifier::SiteFromTitle(title.Title, *m_sites);
        }
        facts.TitleSite = &*title.Site;
    }
    if (facts.SystemApp) {
        return facts;
    }

    // As UsageAttribution::OfCounted, from the parts, by item id.
    facts.AppItem = app.ItemId;
    facts.SpecificItem = app.ItemId;
    if (app.Browser) {
        const std::optional<QString>& titleSite = *title.Site;
        if (!titleSite || *titleSite == QLatin1String(UsageClassifier::kOtherSites)) {
            if (app.OtherPagesId == kNoItem) {
                app.OtherPagesId = ItemId(UsageItem {
                    .Kind = UsageKind::OtherPages, .Name = app.Item.Name + QStringLiteral(" (other pages)") });
            }
            facts.SpecificItem = app.OtherPagesId;
        } else {
            if (title.SiteId == kNoItem) {
                title.SiteId = ItemId(UsageItem { .Kind = UsageKind::Website, .Name = *titleSite });
            }
            facts.SpecificItem = title.SiteId;
        }
    }
    if (app.WholeApp) {
        facts.Cover = RuleCover::WholeApp;
    } else {
        std::optional<bool>& covered = app.Browser ? title.CoveredInBrowser : title.CoveredElsewhere;
        if (!covered) {
            covered = m_rules->Matcher && m_rules->Matcher->CoversTitle(title.Title, app.Browser);
        }
        facts.Cover = *covered ? RuleCover::SomeWindows : RuleCover::None;
    }

    // As UsageAttribution::In, by item id, for each view of kViews: a browser's specific item is a site or
    // its other pages.
    facts.Items[0] = facts.SpecificItem;
    facts.Items[1] = app.Browser ? facts.SpecificItem : kNoItem;
    facts.Items[2] = app.ItemId;
    facts.Items[3] = facts.Cover == RuleCover::WholeApp ? app.ItemId
        : facts.Cover == RuleCover::SomeWindows         ? facts.SpecificItem
                                                        : kNoItem;
    return facts;
}

UsageAttribution AttributionMemo::Attribution(const Facts& facts) const
{
    if (facts.SystemApp) {
        return {};
    }
    return UsageAttribution { .App = Item(facts.AppItem), .Specific = Item(facts.SpecificItem), .Cover = facts.Cover };
}

std::optional<QString> AttributionMemo::Site(const Facts& facts)
{
    return facts.TitleSite != nullptr ? *facts.TitleSite : std::nullopt;
}

const AttributionMemo::Facts& AttributionMemo::OfIds(std::size_t app, std::size_t title)
{
    const std::uint64_t key = (static_cast<std::uint64_t>(app) << 32) | static_cast<std::uint64_t>(title);
    if (const std::size_t* index = m_index.Find(key)) {
        return m_facts[*index];
    }
    const Facts& facts = m_facts.emplace_back(Make(m_apps[app], m_titles[title]));
    try {
        m_index.Insert(key, facts.Index);
    } catch (...) {
        m_facts.pop_back();
        throw;
    }
    return facts;
}

const AttributionMemo::Facts& AttributionMemo::Of(const QString& app, const QString& title)
{
    const std::size_t appId = AppId(app);
    return OfIds(appId, TitleId(title));
}

std::vector<AttributionMemo::EventFacts> AttributionMemo::OfEach(const std::vector<ActivityEvent>& events)
{
    return OfEach(events, 0);
}

std::vector<AttributionMemo::EventFacts> AttributionMemo::OfEach(
    const std::vector<ActivityEvent>& events, std::size_t from)
{
    // Each app and title known by its buffer: the events hold every buffer alive for the whole call, so no
    // key can come to stand for another text. A read holds a few dozen apps and a few hundred titles, so
    // these stay small, and a pair is then found by its two ids.
    from = std::min(from, events.size());
    const std::size_t count = events.size() - from;
    FlatIndex<TextPairKey, std::size_t, TextPairKey::Hash> appByBuffer(std::min<std::size_t>(count, 64));
    FlatIndex<TextPairKey, std::size_t, TextPairKey::Hash> titleByBuffer(std::min<std::size_t>(count, 256));
    const auto idOf = [](auto& byText, const QString& text, auto&& idOfText) {
        const TextPairKey key = TextPairKey::Of(text, QString());
        if (const std::size_t* id = byText.Find(key)) {
            return *id;
        }
        const std::size_t id = idOfText(text);
        byText.Insert(key, id);
        return id;
    };
    std::vector<EventFacts> each;
    each.reserve(count);
    for (auto e = events.begin() + static_cast<std::ptrdiff_t>(from); e != events.end(); ++e) {
        if (e->State == ActivityState::Idle) {
            each.push_back(EventFacts { .Event = &*e, .PairFacts = nullptr });
            continue;
        }
        const std::size_t app = idOf(appByBuffer, e->App, [this](const QString& text) { return AppId(text); });
        const std::size_t title = idOf(titleByBuffer, e->Title, [this](const QString& text) { return TitleId(text); });
        const Facts* facts = &OfIds(app, title);
        each.push_back(EventFacts { .Event = &*e, .PairFacts = facts });
    }
    return each;
}

void AttributionMemo::Clear()
{
    m_index.Clear();
    m_facts.clear();
    m_appIds.Clear();
    m_apps.clear();
    m_titleIds.Clear();
    m_titles.clear();
    m_itemIds.Clear();
    m_items.clear();
}

} // namespace qv

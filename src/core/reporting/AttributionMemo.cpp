#include "reporting/AttributionMemo.h"

#include "matching/KnownBrowsers.h"
#include "reporting/TextPairKey.h"
#include "usage/UsageClassifier.h"

#include <functional>
#include <string_view>

namespace qv {

AttributionMemo::AttributionMemo(std::shared_ptr<const UsageRules> rules)
    : m_rules(std::move(rules))
{
}

std::size_t AttributionMemo::KeyHash::operator()(const QString& key) const noexcept
{
    // The standard library's hash of the UTF-16 text: several times cheaper here than qHash.
    return std::hash<std::u16string_view>()(
        std::u16string_view(reinterpret_cast<const char16_t*>(key.utf16()), static_cast<std::size_t>(key.size())));
}

std::size_t AttributionMemo::KeyHash::operator()(const std::pair<QString, QString>& key) const noexcept
{
    return (*this)(key.first) * 31 + (*this)(key.second);
}

int AttributionMemo::ItemId(const UsageItem& item)
{
    const auto [found, added] = m_itemIds.try_emplace(item, static_cast<int>(m_items.size()));
    if (added) {
        try {
            m_items.push_back(item);
        } catch (...) {
            m_itemIds.erase(found);
            throw;
        }
    }
    return found->second;
}

const AttributionMemo::Facts& AttributionMemo::Of(const QString& app, const QString& title)
{
    const auto [found, added] = m_index.try_emplace(std::pair(app, title), m_facts.size());
    if (!added) {
        return m_facts[found->second];
    }
    try {
        Facts facts;
        facts.Index = m_facts.size();
        facts.SystemApp = UsageClassifier::IsSystemApp(app, title);
        auto [appFacts, appMet] = m_apps.try_emplace(app);
        if (appMet) {
            try {
                appFacts->second
                    = AppFacts { .Item = UsageAttribution::AppItem(app), .Browser = KnownBrowsers::Contains(app) };
            } catch (...) {
                m_apps.erase(appFacts);
                throw;
            }
        }
        if (appFacts->second.Browser) {
            auto [site, met] = m_sites.try_emplace(title);
            if (met) {
                try {
                    site->second = UsageClassifier::SiteFromTitle(title, m_rules->Sites.get());
                } catch (...) {
                    m_sites.erase(site);
                    throw;
                }
            }
            facts.Site = site->second;
        }
        if (!facts.SystemApp) {
            facts.Attribution = UsageAttribution::OfCounted(
                app, title, facts.Site, *m_rules, appFacts->second.Item, appFacts->second.Browser);
            for (std::size_t view = 0; view < kViews.size(); ++view) {
                if (const std::optional<UsageItem> item = UsageAttribution::In(facts.Attribution, kViews[view])) {
                    facts.Items[view] = ItemId(*item);
                }
            }
        }
        return m_facts.emplace_back(std::move(facts));
    } catch (...) {
        m_index.erase(found);
        throw;
    }
}

std::vector<AttributionMemo::EventFacts> AttributionMemo::OfEach(const std::vector<ActivityEvent>& events)
{
    // The events hold every buffer alive for the whole call, so no key can come to stand for another text.
    std::unordered_map<TextPairKey, const Facts*, TextPairKey::Hash> byBuffer;
    std::vector<EventFacts> each;
    each.reserve(events.size());
    for (const ActivityEvent& e : events) {
        if (e.State == ActivityState::Idle) {
            each.push_back(EventFacts { .Event = &e, .PairFacts = nullptr });
            continue;
        }
        const Facts*& facts = byBuffer[TextPairKey::Of(e.App, e.Title)];
        if (facts == nullptr) {
            facts = &Of(e.App, e.Title);
        }
        each.push_back(EventFacts { .Event = &e, .PairFacts = facts });
    }
    return each;
}

void AttributionMemo::Clear()
{
    m_apps.clear();
    m_sites.clear();
    m_index.clear();
    m_facts.clear();
    m_itemIds.clear();
    m_items.clear();
}

} // namespace qv

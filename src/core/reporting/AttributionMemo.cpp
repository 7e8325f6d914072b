#include "reporting/AttributionMemo.h"

#include "matching/KnownBrowsers.h"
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
        if (KnownBrowsers::Contains(app)) {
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
            facts.Attribution = UsageAttribution::OfCounted(app, title, facts.Site, *m_rules);
        }
        return m_facts.emplace_back(std::move(facts));
    } catch (...) {
        m_index.erase(found);
        throw;
    }
}

void AttributionMemo::Clear()
{
    m_sites.clear();
    m_index.clear();
    m_facts.clear();
}

} // namespace qv

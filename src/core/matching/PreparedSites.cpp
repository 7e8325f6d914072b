#include "matching/PreparedSites.h"

#include "matching/BrowserTitle.h"
#include "matching/PatternMatcher.h"
#include "matching/TextCompare.h"

namespace qv {

PreparedSites::PreparedSites(const QStringList& patterns)
{
    for (const QString& pattern : patterns) {
        if (isBlank(pattern) || !pattern.contains(QLatin1Char('.'))) {
            continue;
        }
        QString host = PatternMatcher::SiteHost(pattern.trimmed());
        QString name = PatternMatcher::SiteName(host);
        m_sites.push_back(
            Site { .Host = std::move(host), .Name = std::move(name), .Clean = BrowserTitle::CleanHost(pattern) });
    }
}

std::optional<QString> PreparedSites::HostShown(const QString& title) const
{
    for (const Site& site : m_sites) {
        if (PatternMatcher::SiteShown(title, site.Host, site.Name)) {
            return site.Clean;
        }
    }
    return std::nullopt;
}

} // namespace qv

#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qv {

// The rules' website patterns made ready for reading many browser titles: blank patterns and patterns
// without a dot left out, and each kept one's host, site name and cleaned host worked out once, so that
// a title is only compared with them. Immutable; may be used from any number of threads at once.
class PreparedSites {
public:
    PreparedSites() = default;
    explicit PreparedSites(const QStringList& patterns);

    // The cleaned host of the first pattern whose site the title shows (PatternMatcher::WebsiteMatches),
    // or none.
    std::optional<QString> HostShown(const QString& title) const;

    bool IsEmpty() const { return m_sites.empty(); }

private:
    struct Site {
        QString Host; // PatternMatcher::SiteHost of the trimmed pattern
        QString Name; // PatternMatcher::SiteName of the host
        QString Clean; // BrowserTitle::CleanHost of the pattern as written
    };
    std::vector<Site> m_sites;
};

} // namespace qv

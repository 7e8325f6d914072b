#include "matching/PreparedPattern.h"

#include "matching/KnownBrowsers.h"
#include "matching/PatternMatcher.h"
#include "matching/RegexCache.h"
#include "matching/TextCompare.h"

namespace qv {

MatchSubject::MatchSubject(const QString& app, const QString& title)
    : m_app(app)
    , m_title(title)
{
}

MatchSubject::MatchSubject(const QString& app, const QString& title, bool browser)
    : m_app(app)
    , m_title(title)
    , m_browser(browser)
{
}

bool MatchSubject::IsBrowser() const
{
    if (!m_browser) {
        m_browser = KnownBrowsers::Contains(m_app);
    }
    return *m_browser;
}

PreparedPattern::PreparedPattern(MatchType type, const QString& pattern)
    : m_type(type)
    , m_pattern(pattern.trimmed())
{
    if (m_pattern.isEmpty()) {
        return;
    }
    if (m_type == MatchType::Website) {
        m_siteHost = PatternMatcher::SiteHost(m_pattern);
        m_siteName = PatternMatcher::SiteName(m_siteHost);
    } else if (m_type == MatchType::AppContains || m_type == MatchType::TitleContains) {
        // Searched for in every title the rules meet: its search table is made once.
        m_contained = QStringMatcher(m_pattern, Qt::CaseInsensitive);
    } else if (m_type == MatchType::TitleRegex) {
        m_regex = PatternMatcher::TitleRegexCache().Get(m_pattern);
    }
}

bool PreparedPattern::Matches(const MatchSubject& subject) const
{
    if (m_pattern.isEmpty()) {
        return false;
    }
    switch (m_type) {
    case MatchType::AppExact:
        return equalsIgnoringCase(subject.App(), m_pattern);
    case MatchType::AppContains:
        return m_contained.indexIn(subject.App()) >= 0;
    case MatchType::TitleContains:
        return m_contained.indexIn(subject.Title()) >= 0;
    case MatchType::TitleRegex:
        return m_regex && PatternMatcher::TitleRegexMatches(*m_regex, m_pattern, subject.Title());
    case MatchType::Website:
        return subject.IsBrowser() && PatternMatcher::SiteShown(subject.Title(), m_siteHost, m_siteName);
    }
    return false;
}

} // namespace qv

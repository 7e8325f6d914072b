#include "matching/PatternMatcher.h"

#include "matching/BrowserTitle.h"
#include "matching/KnownBrowsers.h"
#include "matching/KnownSites.h"
#include "matching/RegexCache.h"
#include "matching/TextCompare.h"

#include <QStringList>

namespace qv {

namespace {

bool titleRegexMatches(const QString& pattern, const QString& title)
{
    const std::shared_ptr<const CompiledRegex> regex = PatternMatcher::TitleRegexCache().Get(pattern);
    return regex && regex->SearchWithin(title, PatternMatcher::RegexTimeout) == CompiledRegex::Outcome::Match;
}

} // namespace

RegexCache& PatternMatcher::TitleRegexCache()
{
    static RegexCache cache;
    return cache;
}

bool PatternMatcher::IsMatch(MatchType type, const QString& pattern, const QString& app, const QString& title)
{
    const QString trimmed = pattern.trimmed();
    if (trimmed.isEmpty()) {
        return false;
    }
    switch (type) {
    case MatchType::AppExact:
        return equalsIgnoringCase(app, trimmed);
    case MatchType::AppContains:
        return app.contains(trimmed, Qt::CaseInsensitive);
    case MatchType::TitleContains:
        return title.contains(trimmed, Qt::CaseInsensitive);
    case MatchType::TitleRegex:
        return titleRegexMatches(trimmed, title);
    case MatchType::Website:
        return KnownBrowsers::Contains(app) && WebsiteMatches(title, trimmed);
    }
    return false;
}

bool PatternMatcher::WebsiteMatches(const QString& title, const QString& pattern)
{
    const QString siteHost = SiteHost(pattern);
    if (siteHost.isEmpty()) {
        return false;
    }
    if (const std::optional<QString> urlHost = BrowserTitle::UrlHost(title)) {
        return HostMatches(*urlHost, siteHost);
    }
    QStringList segments = BrowserTitle::Segments(title);
    if (segments.isEmpty()) {
        return false;
    }
    for (QString& segment : segments) {
        segment = BrowserTitle::WithoutUnreadCount(segment);
    }
    // The known site nearest the end decides, match or not: the site's name follows the page title.
    for (qsizetype i = segments.size() - 1; i >= 0; --i) {
        if (const std::optional<QString> knownHost = KnownSites::HostOf(segments.at(i))) {
            return HostMatches(*knownHost, siteHost);
        }
    }
    const QString siteName = SiteName(siteHost);
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString& segment = segments.at(i);
        const std::optional<QString> bareHost = BrowserTitle::BareHost(segment);
        if (bareHost && HostMatches(*bareHost, siteHost)) {
            return true;
        }
        if (i == segments.size() - 1 && equalsIgnoringCase(segment, siteName)) {
            return true;
        }
    }
    return false;
}

QString PatternMatcher::SiteHost(const QString& pattern)
{
    const QString trimmed = pattern.trimmed();
    if (std::optional<QString> knownHost = KnownSites::HostOf(trimmed)) {
        return *std::move(knownHost);
    }
    return BrowserTitle::CleanHost(trimmed);
}

QString PatternMatcher::SiteName(const QString& host)
{
    const qsizetype dot = host.lastIndexOf(u'.');
    // More than five characters from the dot on is a last label longer than four letters.
    if (dot <= 0 || host.size() - dot > 5) {
        return host;
    }
    return host.left(dot);
}

bool PatternMatcher::HostMatches(QStringView host, QStringView siteHost)
{
    if (equalsIgnoringCase(host, siteHost)) {
        return true;
    }
    const qsizetype prefix = host.size() - siteHost.size();
    return prefix > 0 && host.at(prefix - 1) == u'.' && equalsIgnoringCase(host.sliced(prefix), siteHost);
}

} // namespace qv

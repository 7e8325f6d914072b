#include "matching/PatternMatcher.h"

#include "matching/BrowserTitle.h"
#include "matching/KnownSites.h"
#include "matching/PreparedPattern.h"
#include "matching/RegexCache.h"
#include "matching/TextCompare.h"
#include "matching/TimedOutSearches.h"
#include "matching/TitleReading.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace qv {

RegexCache& PatternMatcher::TitleRegexCache()
{
    static RegexCache cache;
    return cache;
}

TimedOutSearches& PatternMatcher::TitleRegexTimeouts()
{
    static TimedOutSearches searches;
    return searches;
}

bool PatternMatcher::IsMatch(MatchType type, const QString& pattern, const QString& app, const QString& title)
{
    return PreparedPattern(type, pattern).Matches(MatchSubject(app, title));
}

bool PatternMatcher::WebsiteMatches(const QString& title, const QString& pattern)
{
    const QString siteHost = SiteHost(pattern);
    return SiteShown(title, siteHost, SiteName(siteHost));
}

bool PatternMatcher::SiteShown(const QString& title, const QString& siteHost, const QString& siteName)
{
    if (siteHost.isEmpty()) {
        return false;
    }
    const TitleReading& reading = TitleReading::Of(title);
    if (reading.UrlHost()) {
        return HostMatches(*reading.UrlHost(), siteHost);
    }
    if (reading.Segments().isEmpty()) {
        return false;
    }
    // The known site nearest the end decides, match or not: the site's name follows the page title.
    if (reading.KnownHost()) {
        return HostMatches(*reading.KnownHost(), siteHost);
    }
    const qsizetype count = reading.Segments().size();
    for (qsizetype i = 0; i < count; ++i) {
        const std::optional<QString>& bareHost = reading.BareHostAt(i);
        if (bareHost && HostMatches(*bareHost, siteHost)) {
            return true;
        }
        if (i == count - 1 && equalsIgnoringCase(reading.Segments().at(i), siteName)) {
            return true;
        }
    }
    return false;
}

bool PatternMatcher::TitleRegexMatches(const CompiledRegex& regex, const QString& pattern, const QString& title)
{
    TimedOutSearches& timedOut = TitleRegexTimeouts();
    if (timedOut.Contains(pattern, title)) {
        return false;
    }
    const CompiledRegex::Outcome outcome = regex.SearchWithin(title, RegexTimeout);
    if (outcome == CompiledRegex::Outcome::Aborted) {
        timedOut.Add(pattern, title);
    }
    return outcome == CompiledRegex::Outcome::Match;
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

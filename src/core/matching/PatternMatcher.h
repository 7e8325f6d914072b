#pragma once

#include "common/MatchType.h"

#include <QString>
#include <chrono>

namespace qv {

class CompiledRegex;
class RegexCache;
class TimedOutSearches;

// Decides whether a match type and a user-typed pattern (of a rule member, an exclusion or a starter
// rule) match a sample's app (process file name) and window title. Every comparison is ordinal and
// ignores letter case. All operations are static and may be called from any thread at once.
class PatternMatcher {
public:
    // A title search that runs longer than this counts as no match; the same pattern is not searched
    // again on the same title while TitleRegexTimeouts remembers the pair.
    static constexpr std::chrono::milliseconds RegexTimeout { 50 };

    // Whether the pattern matches. A blank pattern matches nothing; the pattern is trimmed first.
    // AppExact / AppContains: the app equals / contains the pattern. TitleContains: the title contains
    // it. TitleRegex: the pattern searches the title (anywhere unless it anchors itself); an invalid
    // pattern or a search past RegexTimeout is no match, never an error (and the pair is then answered
    // at once while remembered). Website: only for a browser app, WebsiteMatches.
    static bool IsMatch(MatchType type, const QString& pattern, const QString& app, const QString& title);

    // Whether the browser title shows the site that the website pattern stands for (or a subdomain of
    // it): by the web address in the title, else by a known site name, else by a part of the title that
    // is a host name, or a last part that is the site's name ("Example" for "example.com").
    static bool WebsiteMatches(const QString& title, const QString& pattern);

    // WebsiteMatches for a pattern whose host and site name (SiteHost, SiteName) are known already.
    static bool SiteShown(const QString& title, const QString& siteHost, const QString& siteName);

    // The search of a user's title expression (the pattern's compiled form) with the time limit, and
    // the memory of runaway searches (TitleRegexTimeouts).
    static bool TitleRegexMatches(const CompiledRegex& regex, const QString& pattern, const QString& title);

    // The host a website pattern stands for: a known site name's host, otherwise the pattern cleaned to
    // a bare host. "YouTube", "https://www.youtube.com/feed" and "youtube.com" stand for the same host.
    static QString SiteHost(const QString& pattern);

    // The host without a last label of up to four letters ("example.com" -> "example"); a host without
    // a dot, starting with its only dot or ending in a longer label is returned unchanged.
    static QString SiteName(const QString& host);

    // Whether the host is the site host or one of its subdomains (letter case ignored), never the reverse.
    static bool HostMatches(QStringView host, QStringView siteHost);

    // The cache of compiled title patterns shared by every caller.
    static RegexCache& TitleRegexCache();
    // The pattern and title pairs whose search ran into RegexTimeout, shared by every caller.
    static TimedOutSearches& TitleRegexTimeouts();
};

} // namespace qv

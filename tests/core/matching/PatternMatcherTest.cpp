#include "matching/PatternMatcher.h"

#include "core/common/QtPrinters.h"
#include "matching/PreparedPattern.h"
#include "matching/RegexCache.h"
#include "matching/TimedOutSearches.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace qv {
namespace {

QString str(const char16_t* text)
{
    return QString::fromUtf16(text);
}

struct MatchCase {
    MatchType type;
    const char16_t* pattern;
    const char16_t* app;
    const char16_t* title;
    bool matches;
};

void expectCases(std::initializer_list<MatchCase> cases)
{
    for (const MatchCase& c : cases) {
        EXPECT_EQ(PatternMatcher::IsMatch(c.type, str(c.pattern), str(c.app), str(c.title)), c.matches)
            << matchTypeName(c.type).toStdString() << " \"" << str(c.pattern).toStdString() << "\" app \""
            << str(c.app).toStdString() << "\" title \"" << str(c.title).toStdString() << '"';
    }
}

TEST(PatternMatcherIsMatch, AppPatternsCompareTheProcessNameIgnoringCase)
{
    expectCases({
        { MatchType::AppExact, u"chrome.exe", u"Chrome.exe", u"", true },
        { MatchType::AppExact, u"chrome.exe", u"Chrome.EXE", u"", true },
        { MatchType::AppExact, u"  chrome.exe\t", u"chrome.exe", u"", true },
        { MatchType::AppExact, u"chrome", u"chrome.exe", u"", false },
        { MatchType::AppExact, u"chrome.exe", u"chrome.exe.bak", u"", false },
        { MatchType::AppExact, u"chrome.exe", u"", u"chrome.exe", false },
        { MatchType::AppContains, u"chrome", u"chrome.exe", u"", true },
        { MatchType::AppContains, u"HROM", u"chrome.exe", u"", true },
        { MatchType::AppContains, u"chrome", u"msedge.exe", u"chrome", false },
        { MatchType::AppContains, u"\u00C9diteur", u"\u00E9diteur.exe", u"", true },
    });
}

TEST(PatternMatcherIsMatch, TitleContainsIgnoresCase)
{
    expectCases({
        { MatchType::TitleContains, u"youtube", u"chrome.exe", u"Cute cats - YouTube - Google Chrome", true },
        { MatchType::TitleContains, u" Cute CATS ", u"notepad.exe", u"Cute cats", true },
        { MatchType::TitleContains, u"cats - you", u"x.exe", u"Cute cats - YouTube", true },
        { MatchType::TitleContains, u"dogs", u"chrome.exe", u"Cute cats - YouTube", false },
        { MatchType::TitleContains, u"chrome.exe", u"chrome.exe", u"", false },
    });
}

TEST(PatternMatcherIsMatch, BlankPatternsAndUnknownTypesMatchNothing)
{
    for (int type = 0; type <= 5; ++type) {
        for (const char16_t* pattern : { u"", u"   ", u"\t\n" }) {
            EXPECT_FALSE(
                PatternMatcher::IsMatch(static_cast<MatchType>(type), str(pattern), str(u"chrome.exe"), str(u"   ")))
                << type;
        }
        EXPECT_FALSE(PatternMatcher::IsMatch(
            static_cast<MatchType>(type), QString(), str(u"chrome.exe"), str(u"Cute cats - YouTube - Google Chrome")))
            << type;
    }
    EXPECT_FALSE(
        PatternMatcher::IsMatch(static_cast<MatchType>(9), str(u"chrome.exe"), str(u"chrome.exe"), str(u"chrome.exe")));
}

TEST(PatternMatcherIsMatch, TitleRegexSearchesIgnoringCaseWithUnicodeRules)
{
    expectCases({
        { MatchType::TitleRegex, u"^Inbox", u"mail.exe", u"inbox - Mail", true },
        { MatchType::TitleRegex, u"^Inbox", u"mail.exe", u"Mail - Inbox", false },
        { MatchType::TitleRegex, u"Inbox$", u"mail.exe", u"Mail - INBOX", true },
        { MatchType::TitleRegex, u"cat|dog", u"x.exe", u"My DOG", true },
        { MatchType::TitleRegex, u"  \\bcats?\\b  ", u"x.exe", u"Cute cats", true },
        { MatchType::TitleRegex, u"^\\(\\d+\\)", u"x.exe", u"(12) Inbox", true },
        { MatchType::TitleRegex, u"\u00C9COLE", u"x.exe", u"Mon \u00E9cole", true },
        { MatchType::TitleRegex, u"\u03A3\u039F\u03A6\u0399\u0391", u"x.exe", u"\u03C3\u03BF\u03C6\u03B9\u03B1", true },
        { MatchType::TitleRegex, u"^\\w+$", u"x.exe", u"\u00E9t\u00E9", true },
        { MatchType::TitleRegex, u"^\\d+$", u"x.exe", u"\u0663\u0664", true },
        { MatchType::TitleRegex, u"a\\sb", u"x.exe", u"a\u00A0b", true },
        // \uHHHH and \xHH escapes.
        { MatchType::TitleRegex, u"caf\\u00e9", u"x.exe", u"Caf\u00C9", true },
        { MatchType::TitleRegex, u"\\x41BC", u"x.exe", u"abc", true },
        { MatchType::TitleRegex, u"(?<word>ab)\\k<word>", u"x.exe", u"xABab", true },
        { MatchType::TitleRegex, u"", u"x.exe", u"anything", false },
        { MatchType::TitleRegex, u".*", u"x.exe", u"", true },
    });
}

TEST(PatternMatcherIsMatch, TitleRegexSearchesTitlesWithBrokenSurrogates)
{
    const QString title = QStringLiteral("abc") + QChar(0xD800) + QStringLiteral("def");
    EXPECT_TRUE(PatternMatcher::IsMatch(MatchType::TitleRegex, str(u"def$"), str(u"x.exe"), title));
    EXPECT_TRUE(PatternMatcher::IsMatch(MatchType::TitleRegex, str(u"^ABC"), str(u"x.exe"), title));
    EXPECT_FALSE(PatternMatcher::IsMatch(MatchType::TitleRegex, str(u"^abcdef"), str(u"x.exe"), title));
}

TEST(PatternMatcherIsMatch, InvalidRegexNeverMatchesAndIsBuiltOnce)
{
    RegexCache& cache = PatternMatcher::TitleRegexCache();
    const QString title = str(u"( lone parenthesis");
    for (const char16_t* pattern : { u"(", u"[a-", u"a{2,1}", u"(?<n>a)(?<n", u"\\", u"*", u"\\p{NoSuchProperty}" }) {
        const std::uint64_t before = cache.Builds();
        for (int use = 0; use < 3; ++use) {
            EXPECT_FALSE(PatternMatcher::IsMatch(MatchType::TitleRegex, str(pattern), str(u"x.exe"), title))
                << str(pattern).toStdString() << " use " << use;
        }
        EXPECT_EQ(cache.Builds() - before, 1u) << str(pattern).toStdString();
    }
}

TEST(PatternMatcherIsMatch, CatastrophicRegexGivesUpAsNoMatch)
{
    const QString title = QString(10'000, u'a') + u'!';
    // Every one of these would run for seconds to minutes; some would match in the end.
    for (const char16_t* pattern :
        { u"(a+)+$", u"^(?:(a+)+$|a+!)", u"(a*)\\1*$", u"(.*)(.*)\\1\\2$", u"a*a*a*a*a*$", u"(?=(a|aa)+$)" }) {
        const auto started = std::chrono::steady_clock::now();
        const bool matched = PatternMatcher::IsMatch(MatchType::TitleRegex, str(pattern), str(u"x.exe"), title);
        const auto elapsed = std::chrono::steady_clock::now() - started;
        EXPECT_FALSE(matched) << str(pattern).toStdString();
        // The limit is 50 ms; the margin covers slow and sanitized builds.
        EXPECT_LT(elapsed, std::chrono::seconds(1)) << str(pattern).toStdString();
    }
    // The same expression still matches a title it can settle quickly.
    EXPECT_TRUE(PatternMatcher::IsMatch(MatchType::TitleRegex, str(u"^(?:(a+)+$|a+!)"), str(u"x.exe"), str(u"aaa!")));
}

// A search that ran into the time limit is not run again for the same pattern and title; another title,
// or the pattern as edited, is searched again.
TEST(PatternMatcherIsMatch, ARunawaySearchCostsOncePerTitle)
{
    const TimedOutSearches& timedOut = PatternMatcher::TitleRegexTimeouts();
    const QString pattern = str(u"(x+)+$");
    const QString title = QString(40, u'x') + u'!';
    const auto searchesAfter = [&](const QString& p, const QString& t) {
        const std::uint64_t before = timedOut.Added();
        EXPECT_FALSE(PatternMatcher::IsMatch(MatchType::TitleRegex, p, str(u"x.exe"), t));
        return timedOut.Added() - before;
    };
    EXPECT_EQ(searchesAfter(pattern, title), 1u) << "the first search runs into the limit";
    EXPECT_EQ(searchesAfter(pattern, title), 0u) << "the same pair is answered at once";
    EXPECT_EQ(searchesAfter(str(u" (x+)+$ "), title), 0u) << "the pattern is trimmed before it is remembered";
    EXPECT_EQ(searchesAfter(pattern, QString(41, u'x') + u'!'), 1u) << "a new title is searched";
    EXPECT_EQ(searchesAfter(str(u"(x+)+\\b$"), title), 1u) << "an edited pattern is searched";
    // A quick answer for another title is never taken from the list.
    EXPECT_TRUE(PatternMatcher::IsMatch(MatchType::TitleRegex, pattern, str(u"x.exe"), str(u"xxx")));
}

// A pattern prepared once answers every app and title as a fresh test of the same pattern does, in any
// order of titles.
TEST(PreparedPatternTest, OnePreparedPatternAnswersEverySubjectAsIsMatchDoes)
{
    const std::vector<std::pair<MatchType, QString>> patterns
        = { { MatchType::AppExact, str(u" chrome.exe ") }, { MatchType::AppContains, str(u"CHROME") },
              { MatchType::TitleContains, str(u"cats") }, { MatchType::TitleRegex, str(u"^cute") },
              { MatchType::TitleRegex, str(u"(") }, { MatchType::Website, str(u"YouTube") },
              { MatchType::Website, str(u"https://www.example.com/x") }, { MatchType::Website, str(u"   ") } };
    const std::vector<std::pair<QString, QString>> subjects
        = { { str(u"chrome.exe"), str(u"Cute cats - YouTube - Google Chrome") },
              { str(u"notepad.exe"), str(u"Cute cats - YouTube") },
              { str(u"firefox.exe"), str(u"Page - Example - Mozilla Firefox") },
              { str(u"chrome.exe"), str(u"Cute cats - YouTube - Google Chrome") }, { str(u"Chrome.EXE"), str(u"") } };
    for (const auto& [type, pattern] : patterns) {
        const PreparedPattern prepared(type, pattern);
        for (const auto& [app, title] : subjects) {
            EXPECT_EQ(prepared.Matches(MatchSubject(app, title)), PatternMatcher::IsMatch(type, pattern, app, title))
                << pattern.toStdString() << " / " << app.toStdString() << " / " << title.toStdString();
        }
    }
}

TEST(TimedOutSearchesTest, RemembersTheLastPairsByExactText)
{
    TimedOutSearches searches;
    EXPECT_FALSE(searches.Contains(str(u"p"), str(u"t")));
    searches.Add(str(u"p"), str(u"t"));
    searches.Add(str(u"p"), str(u"t"));
    EXPECT_TRUE(searches.Contains(str(u"p"), str(u"t")));
    EXPECT_FALSE(searches.Contains(str(u"P"), str(u"t")));
    EXPECT_FALSE(searches.Contains(str(u"p"), str(u"T")));
    EXPECT_EQ(searches.Size(), 1u);
    for (std::size_t i = 0; i < TimedOutSearches::Capacity; ++i) {
        searches.Add(str(u"p"), QString::number(i));
    }
    EXPECT_EQ(searches.Size(), TimedOutSearches::Capacity);
    EXPECT_FALSE(searches.Contains(str(u"p"), str(u"t"))) << "the oldest pair made room";
    EXPECT_TRUE(searches.Contains(str(u"p"), str(u"0")));
}

TEST(PatternMatcherIsMatch, WebsitePatternsOnlyForBrowsers)
{
    const char16_t* title = u"Cute cats - YouTube - Google Chrome";
    expectCases({
        { MatchType::Website, u"YouTube", u"chrome.exe", title, true },
        { MatchType::Website, u" youtube ", u"CHROME.EXE", title, true },
        { MatchType::Website, u"youtube.com", u"firefox.exe", title, true },
        { MatchType::Website, u"YouTube", u"notepad.exe", title, false },
        { MatchType::Website, u"YouTube", u"chrome-sandbox", title, false },
        // This build runs on Linux, where Chrome's executable is "chrome".
        { MatchType::Website, u"YouTube", u"chrome", title, true },
        { MatchType::Website, u"Netflix", u"chrome.exe", title, false },
    });
}

struct WebsiteCase {
    const char16_t* title;
    const char16_t* pattern;
    bool matches;
};

TEST(PatternMatcherWebsite, MatchesByAddressKnownSiteHostOrSiteName)
{
    const WebsiteCase cases[] = {
        // A web address in the title decides alone.
        { u"https://www.youtube.com/watch?v=1 - Google Chrome", u"YouTube", true },
        { u"https://m.youtube.com/watch?v=1 - Google Chrome", u"https://www.YouTube.com/feed", true },
        { u"https://www.youtube.com/watch?v=1 - Google Chrome", u"music.youtube.com", false },
        { u"https://example.com - YouTube - Google Chrome", u"YouTube", false },
        // Known site names, subdomains one way only.
        { u"Song - YouTube Music - Google Chrome", u"youtube.com", true },
        { u"Song - YouTube Music - Google Chrome", u"YouTube", true },
        { u"Cute cats - YouTube - Google Chrome", u"music.youtube.com", false },
        { u"Cute cats - YouTube - Google Chrome", u"YouTube Music", false },
        { u"Inbox (3) - me@example.com - Gmail - Google Chrome", u"google.com", true },
        { u"Inbox (3) - me@example.com - Gmail - Google Chrome", u"mail.google.com", true },
        { u"Inbox (3) - me@example.com - Gmail - Google Chrome", u"docs.google.com", false },
        { u"Home / X - Google Chrome", u"Twitter", true },
        { u"Home / X - Google Chrome", u"x.com", true },
        { u"(2) Discord | #general - Google Chrome", u"discord.com", true },
        { u"Chats - WhatsApp - Microsoft Edge", u"whatsapp.com", true },
        { u"Chats - WhatsApp - Microsoft Edge", u"web.whatsapp.com", true },
        { u"Deals - Amazon.in - Google Chrome", u"amazon.in", true },
        { u"Deals - Amazon.in - Google Chrome", u"amazon.com", false },
        { u"Match - JioHotstar - Google Chrome", u"Disney+ Hotstar", true },
        // The known site nearest the end decides, even when an earlier part names the pattern's site.
        { u"example.com - YouTube - Google Chrome", u"example.com", false },
        { u"Example - Reddit - Google Chrome", u"example.com", false },
        { u"Netflix - YouTube - Google Chrome", u"Netflix", false },
        { u"YouTube - Netflix - Google Chrome", u"Netflix", true },
        // Sites in no table: a part that is the host, or a last part that is the site's name.
        { u"Page - Example - Mozilla Firefox", u"example.com", true },
        { u"Page - EXAMPLE - Firefox", u"www.example.com", true },
        { u"Page - (4) Example - Firefox", u"example.com", true },
        { u"Example - Page - Firefox", u"example.com", false },
        { u"Page - Example - Firefox", u"example.store", false },
        { u"Page - example.store - Firefox", u"example.store", true },
        { u"Example Domain - example.com - Mozilla Firefox", u"example.com", true },
        { u"example.com/some/path - Mozilla Firefox", u"example.com", true },
        { u"blog.example.com - Post - Firefox", u"example.com", true },
        { u"example.com - Post - Firefox", u"blog.example.com", false },
        { u"Page - notexample.com - Firefox", u"example.com", false },
        { u"Page - Localhost - Firefox", u"localhost", true },
        // Nothing left to match, or nothing to match with.
        { u"Google Chrome", u"example.com", false },
        { u"", u"example.com", false },
        { u"Page - Example - Firefox", u"https://", false },
        { u"Page - Example - Firefox", u"///", false },
    };
    for (const WebsiteCase& c : cases) {
        EXPECT_EQ(PatternMatcher::WebsiteMatches(str(c.title), str(c.pattern)), c.matches)
            << '"' << str(c.title).toStdString() << "\" / \"" << str(c.pattern).toStdString() << '"';
    }
}

TEST(PatternMatcherSite, SiteHostSiteNameAndHostMatches)
{
    const std::pair<const char16_t*, const char16_t*> siteHosts[] = {
        { u"YouTube", u"youtube.com" },
        { u"  youtube  ", u"youtube.com" },
        { u"https://www.YouTube.com/feed", u"youtube.com" },
        { u"www.youtube.com", u"youtube.com" },
        { u"youtube.com", u"youtube.com" },
        { u"Amazon.in", u"amazon.in" },
        { u"Gmail", u"mail.google.com" },
        { u"example.org/path", u"example.org" },
        { u"   ", u"" },
    };
    for (const auto& [pattern, host] : siteHosts) {
        EXPECT_EQ(PatternMatcher::SiteHost(str(pattern)), str(host)) << str(pattern).toStdString();
    }

    const std::pair<const char16_t*, const char16_t*> siteNames[] = {
        { u"example.com", u"example" },
        { u"example.info", u"example" },
        { u"twitch.tv", u"twitch" },
        { u"news.ycombinator.com", u"news.ycombinator" },
        { u"example.store", u"example.store" },
        { u"localhost", u"localhost" },
        { u".com", u".com" },
        { u"example.", u"example" },
        { u"", u"" },
    };
    for (const auto& [host, name] : siteNames) {
        EXPECT_EQ(PatternMatcher::SiteName(str(host)), str(name)) << str(host).toStdString();
    }

    struct HostCase {
        const char16_t* host;
        const char16_t* siteHost;
        bool matches;
    };
    const HostCase hostCases[] = {
        { u"youtube.com", u"youtube.com", true },
        { u"YOUTUBE.COM", u"youtube.com", true },
        { u"m.YouTube.com", u"youtube.com", true },
        { u"a.b.youtube.com", u"youtube.com", true },
        { u"youtube.com", u"m.youtube.com", false },
        { u"notyoutube.com", u"youtube.com", false },
        { u"youtube.co", u"youtube.com", false },
        { u".youtube.com", u"youtube.com", true },
    };
    for (const HostCase& c : hostCases) {
        EXPECT_EQ(PatternMatcher::HostMatches(str(c.host), str(c.siteHost)), c.matches)
            << str(c.host).toStdString() << " / " << str(c.siteHost).toStdString();
    }
}

TEST(RegexCacheTest, KeepsPatternsByExactTextAndStaysBounded)
{
    RegexCache cache(3);
    const auto first = cache.Get(str(u"abc"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.Get(str(u"abc")), first);
    EXPECT_NE(cache.Get(str(u"ABC")), first); // keys keep their letter case
    EXPECT_EQ(cache.Get(str(u"(")), nullptr);
    EXPECT_EQ(cache.Builds(), 3u);
    EXPECT_EQ(cache.Size(), 3u);

    // A fourth pattern pushes out the oldest, which is built again when it returns.
    ASSERT_NE(cache.Get(str(u"def")), nullptr);
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_EQ(cache.Builds(), 4u);
    EXPECT_EQ(cache.Get(str(u"(")), nullptr);
    EXPECT_EQ(cache.Builds(), 4u);
    ASSERT_NE(cache.Get(str(u"abc")), nullptr);
    EXPECT_EQ(cache.Builds(), 5u);
    EXPECT_EQ(cache.Size(), 3u);
    // An expression handed out earlier stays usable after it left the cache.
    EXPECT_EQ(first->SearchWithin(u"xabcx", std::chrono::milliseconds(50)), CompiledRegex::Outcome::Match);
}

TEST(PatternMatcherThreads, ConcurrentCallersAgree)
{
    constexpr int kThreads = 6;
    constexpr int kRounds = 300;
    const QString title = str(u"(2) Discord | #general - Google Chrome");
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                // New patterns on every round (met by all threads at once), and shared ones.
                const QString fresh = QStringLiteral("general|round%1").arg(round);
                const QString invalid = QStringLiteral("(round%1").arg(round);
                const bool ok
                    = PatternMatcher::IsMatch(MatchType::TitleRegex, fresh, QStringLiteral("chrome.exe"), title)
                    && !PatternMatcher::IsMatch(MatchType::TitleRegex, invalid, QStringLiteral("chrome.exe"), title)
                    && PatternMatcher::IsMatch(
                        MatchType::Website, QStringLiteral("Discord"), QStringLiteral("chrome.exe"), title)
                    && !PatternMatcher::IsMatch(
                        MatchType::Website, QStringLiteral("YouTube"), QStringLiteral("chrome.exe"), title)
                    && PatternMatcher::IsMatch(MatchType::TitleRegex, QStringLiteral("^\\(\\d\\)"),
                        QStringLiteral("x.exe"), QStringLiteral("(%1)").arg((round + t) % 10));
                if (!ok) {
                    wrong.fetch_add(1);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
} // namespace qv

// Figures for the pattern matcher: how many member patterns a tick can test per second against a
// realistic browser title, and how long the worst user regular expression holds a tick.

#include "matching/PatternMatcher.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using qv::MatchType;

struct Member {
    MatchType type;
    QString pattern;
};

// 20 rules of 10 members each: 50 exact apps, 30 app parts, 50 title parts, 20 title expressions and
// 50 websites (known site names, hosts, addresses), as a heavy user's rule set might hold.
std::vector<Member> ruleMembers()
{
    const char* const apps[] = { "steam.exe", "discord.exe", "spotify.exe", "telegram.exe", "whatsapp.exe", "slack.exe",
        "teams.exe", "zoom.exe", "vlc.exe", "epicgameslauncher.exe" };
    const char* const appParts[] = { "game", "launcher", "minecraft", "roblox", "valorant", "league" };
    const char* const titleParts[] = { "shorts", "reels", "for you", "trending", "watch later", "live chat", "episode",
        "season", "highlights", "playlist" };
    const char* const titleRegexes[] = { "^\\(\\d+\\)", "\\b(netflix|prime video|hotstar)\\b", "youtube.*shorts",
        "(?:watch|stream)\\s+\\w+", "gmail$" };
    const char* const websites[] = { "YouTube", "reddit.com", "Netflix", "https://www.instagram.com/", "x.com",
        "www.facebook.com", "TikTok", "twitch.tv", "news.ycombinator.com", "example.org" };

    std::vector<Member> members;
    for (int rule = 0; rule < 20; ++rule) {
        // Rule numbers keep most patterns distinct, as real rules are.
        const QString suffix = QString::number(rule);
        for (int i = 0; i < 10; ++i) {
            const int slot = (rule * 10 + i) % 20;
            if (slot < 5) {
                members.push_back({ MatchType::AppExact, QString::fromLatin1(apps[(rule + i) % 10]) });
            } else if (slot < 8) {
                members.push_back({ MatchType::AppContains, QString::fromLatin1(appParts[(rule + i) % 6]) + suffix });
            } else if (slot < 13) {
                members.push_back({ MatchType::TitleContains, QString::fromLatin1(titleParts[(rule + i) % 10]) });
            } else if (slot < 15) {
                members.push_back({ MatchType::TitleRegex,
                    QString::fromLatin1(titleRegexes[(rule + i) % 5]) + QStringLiteral("|rule") + suffix });
            } else {
                members.push_back({ MatchType::Website, QString::fromLatin1(websites[(rule + i) % 10]) });
            }
        }
    }
    return members;
}

void BM_RuleMembersAgainstBrowserTitle(benchmark::State& state)
{
    const std::vector<Member> members = ruleMembers();
    const QString app = QStringLiteral("chrome.exe");
    const QString title = QStringLiteral("(3) How to bake sourdough bread at home - YouTube - Work - Google Chrome");
    int matched = 0;
    for (auto _ : state) {
        for (const Member& member : members) {
            matched += qv::PatternMatcher::IsMatch(member.type, member.pattern, app, title) ? 1 : 0;
        }
        benchmark::DoNotOptimize(matched);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(members.size()));
    state.counters["members"] = static_cast<double>(members.size());
}
BENCHMARK(BM_RuleMembersAgainstBrowserTitle);

// A nested quantifier against 10,000 letters and a final "!": without the time limit this search
// runs for seconds. Each iteration is one search that gives up.
void BM_CatastrophicTitleRegex(benchmark::State& state)
{
    const QString pattern = QStringLiteral("(a+)+$");
    const QString app = QStringLiteral("x.exe");
    const QString title = QString(10'000, u'a') + u'!';
    for (auto _ : state) {
        const bool matched = qv::PatternMatcher::IsMatch(MatchType::TitleRegex, pattern, app, title);
        benchmark::DoNotOptimize(matched);
        if (matched) {
            state.SkipWithError("the catastrophic pattern matched");
            break;
        }
    }
}
BENCHMARK(BM_CatastrophicTitleRegex)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

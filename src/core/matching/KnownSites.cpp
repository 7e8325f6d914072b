#include "matching/KnownSites.h"

#include "matching/TextCompare.h"

namespace qv {

const std::vector<KnownSites::Entry>& KnownSites::Table()
{
    static const std::vector<Entry> table {
        { QStringLiteral("YouTube"), QStringLiteral("youtube.com") },
        { QStringLiteral("YouTube Music"), QStringLiteral("music.youtube.com") },
        { QStringLiteral("Reddit"), QStringLiteral("reddit.com") },
        { QStringLiteral("X"), QStringLiteral("x.com") },
        { QStringLiteral("Twitter"), QStringLiteral("x.com") },
        { QStringLiteral("Instagram"), QStringLiteral("instagram.com") },
        { QStringLiteral("Facebook"), QStringLiteral("facebook.com") },
        { QStringLiteral("TikTok"), QStringLiteral("tiktok.com") },
        { QStringLiteral("Netflix"), QStringLiteral("netflix.com") },
        { QStringLiteral("Twitch"), QStringLiteral("twitch.tv") },
        { QStringLiteral("LinkedIn"), QStringLiteral("linkedin.com") },
        { QStringLiteral("GitHub"), QStringLiteral("github.com") },
        { QStringLiteral("Gmail"), QStringLiteral("mail.google.com") },
        { QStringLiteral("Google Docs"), QStringLiteral("docs.google.com") },
        { QStringLiteral("Google Sheets"), QStringLiteral("docs.google.com") },
        { QStringLiteral("Google Drive"), QStringLiteral("drive.google.com") },
        { QStringLiteral("Google Search"), QStringLiteral("google.com") },
        { QStringLiteral("Google"), QStringLiteral("google.com") },
        { QStringLiteral("Google News"), QStringLiteral("news.google.com") },
        { QStringLiteral("Google Meet"), QStringLiteral("meet.google.com") },
        { QStringLiteral("Meet"), QStringLiteral("meet.google.com") },
        { QStringLiteral("Stack Overflow"), QStringLiteral("stackoverflow.com") },
        { QStringLiteral("Wikipedia"), QStringLiteral("wikipedia.org") },
        { QStringLiteral("ChatGPT"), QStringLiteral("chatgpt.com") },
        { QStringLiteral("Claude"), QStringLiteral("claude.ai") },
        // The web client, so the site rule of the service's main host still covers it.
        { QStringLiteral("WhatsApp"), QStringLiteral("web.whatsapp.com") },
        { QStringLiteral("Discord"), QStringLiteral("discord.com") },
        // One retailer's Indian and international shops, named as their domains.
        { QStringLiteral("Amazon.in"), QStringLiteral("amazon.in") },
        { QStringLiteral("Amazon.com"), QStringLiteral("amazon.com") },
        { QStringLiteral("Hacker News"), QStringLiteral("news.ycombinator.com") },
        { QStringLiteral("Prime Video"), QStringLiteral("primevideo.com") },
        { QStringLiteral("Disney+ Hotstar"), QStringLiteral("hotstar.com") },
        { QStringLiteral("JioHotstar"), QStringLiteral("hotstar.com") },
        { QStringLiteral("Spotify"), QStringLiteral("spotify.com") },
        { QStringLiteral("Notion"), QStringLiteral("notion.com") },
        { QStringLiteral("Figma"), QStringLiteral("figma.com") },
        { QStringLiteral("Slack"), QStringLiteral("slack.com") },
        { QStringLiteral("Outlook"), QStringLiteral("outlook.com") },
        { QStringLiteral("Pinterest"), QStringLiteral("pinterest.com") },
        { QStringLiteral("Threads"), QStringLiteral("threads.net") },
        { QStringLiteral("Medium"), QStringLiteral("medium.com") },
        { QStringLiteral("Quora"), QStringLiteral("quora.com") },
        { QStringLiteral("Flipkart"), QStringLiteral("flipkart.com") },
        { QStringLiteral("Myntra"), QStringLiteral("myntra.com") },
        { QStringLiteral("Google Calendar"), QStringLiteral("calendar.google.com") },
        { QStringLiteral("Microsoft Teams"), QStringLiteral("teams.microsoft.com") },
        { QStringLiteral("Zoom"), QStringLiteral("zoom.us") },
        { QStringLiteral("Perplexity"), QStringLiteral("perplexity.ai") },
    };
    return table;
}

std::optional<QString> KnownSites::HostOf(QStringView displayName)
{
    for (const Entry& entry : Table()) {
        if (equalsIgnoringCase(entry.Name, displayName)) {
            return entry.Host;
        }
    }
    return std::nullopt;
}

} // namespace qv

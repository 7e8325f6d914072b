#include "storage/DefaultRules.h"

namespace qv {

namespace {

GuardMember makeMember(MatchType type, const QString& pattern)
{
    GuardMember member;
    member.MatchType = type;
    member.Pattern = pattern;
    return member;
}

} // namespace

GroupConfig DefaultRules::Config(int blockMinutes, int warningMinutes)
{
    GroupConfig config;
    config.RestrictEnabled = true;
    config.RestrictAfterMinutes = blockMinutes;
    config.WarnEnabled = true;
    config.SetWarnRepeatMin(warningMinutes < 1 ? 1 : warningMinutes);
    return config;
}

GuardGroup DefaultRules::Rule(const QString& name, const QString& color, bool enabled, int sortOrder,
    const GroupConfig& config, const QList<GuardMember>& members)
{
    GuardGroup group;
    group.Name = name;
    group.Color = color;
    group.Enabled = enabled;
    group.SortOrder = sortOrder;
    group.Config = config;
    group.Members = members;
    return group;
}

GuardMember DefaultRules::Site(const QString& host)
{
    return makeMember(MatchType::Website, host);
}

GuardMember DefaultRules::Title(const QString& text)
{
    return makeMember(MatchType::TitleContains, text);
}

GuardMember DefaultRules::App(const QString& processName)
{
    return makeMember(MatchType::AppExact, processName);
}

GuardMember DefaultRules::AppContains(const QString& text)
{
    return makeMember(MatchType::AppContains, text);
}

QList<GuardGroup> DefaultRules::Create(Platform platform)
{
    QList<GuardMember> games;
    for (const QString& app : PlatformNames::StarterGameApps(platform)) {
        games.append(App(app));
    }
    games.append(Site(QStringLiteral("store.steampowered.com")));
    QList<GuardMember> chat;
    for (const QString& app : PlatformNames::StarterChatApps(platform)) {
        chat.append(App(app));
    }
    chat += {
        AppContains(QStringLiteral("WhatsApp")),
        AppContains(QStringLiteral("Telegram")),
        Site(QStringLiteral("discord.com")),
        Site(QStringLiteral("whatsapp.com")),
        Site(QStringLiteral("telegram.org")),
    };
    return {
        Rule(QStringLiteral("Social media"), QStringLiteral("#BE185D"), false, 0, Config(30, 45),
            {
                Site(QStringLiteral("instagram.com")),
                Site(QStringLiteral("facebook.com")),
                Site(QStringLiteral("x.com")),
                Site(QStringLiteral("twitter.com")),
                Site(QStringLiteral("tiktok.com")),
                Site(QStringLiteral("reddit.com")),
                Site(QStringLiteral("threads.net")),
                Site(QStringLiteral("snapchat.com")),
                Site(QStringLiteral("pinterest.com")),
                Site(QStringLiteral("linkedin.com")),
            }),
        Rule(QStringLiteral("Videos & streaming"), QStringLiteral("#C2410C"), false, 1, Config(45, 60),
            {
                Site(QStringLiteral("youtube.com")),
                Site(QStringLiteral("netflix.com")),
                Site(QStringLiteral("twitch.tv")),
                Title(QStringLiteral("Prime Video")),
                Title(QStringLiteral("Disney+")),
                Site(QStringLiteral("hotstar.com")),
                Site(QStringLiteral("hulu.com")),
            }),
        Rule(QStringLiteral("News & forums"), QStringLiteral("#2563EB"), false, 2, Config(20, 30),
            {
                Title(QStringLiteral("Hacker News")),
                Site(QStringLiteral("lobste.rs")),
                Title(QStringLiteral("Google News")),
                Site(QStringLiteral("medium.com")),
                Site(QStringLiteral("quora.com")),
            }),
        Rule(QStringLiteral("Games"), QStringLiteral("#7C3AED"), false, 3, Config(60, 120), games),
        Rule(QStringLiteral("Shopping"), QStringLiteral("#B45309"), false, 4, Config(20, 30),
            {
                Site(QStringLiteral("amazon.com")),
                Site(QStringLiteral("amazon.in")),
                Site(QStringLiteral("flipkart.com")),
                Site(QStringLiteral("myntra.com")),
                Site(QStringLiteral("ebay.com")),
                Site(QStringLiteral("aliexpress.com")),
            }),
        Rule(QStringLiteral("Chat"), QStringLiteral("#0F766E"), false, 5, Config(45, 90), chat),
    };
}

} // namespace qv

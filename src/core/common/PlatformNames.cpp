#include "common/PlatformNames.h"

#include <algorithm>

namespace qv {

namespace {

QStringList fromLatin1(std::initializer_list<const char*> names)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(names.size()));
    for (const char* name : names) {
        list.append(QString::fromLatin1(name));
    }
    return list;
}

bool endsWithExe(QStringView name)
{
    return name.size() >= 4 && name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
}

const QStringList& windowsBrowsers()
{
    static const QStringList names = fromLatin1({ "chrome.exe", "msedge.exe", "firefox.exe", "brave.exe", "opera.exe",
        "opera_gx.exe", "vivaldi.exe", "arc.exe", "zen.exe", "librewolf.exe", "waterfox.exe", "chromium.exe",
        "floorp.exe", "iexplore.exe", "thorium.exe", "comet.exe", "dia.exe" });
    return names;
}

// The executables' file names as the distributions and the browsers' own packages install them.
const QStringList& linuxBrowsers()
{
    static const QStringList names = windowsBrowsers()
        + fromLatin1({ "firefox", "firefox-esr", "firefox-bin", "chromium", "chromium-browser", "chrome",
            "google-chrome", "google-chrome-stable", "brave", "brave-browser", "microsoft-edge", "msedge", "vivaldi",
            "vivaldi-bin", "opera", "epiphany", "falkon", "librewolf", "waterfox" });
    return names;
}

QList<PlatformNames::FriendlyName> friendlyNames(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    QList<PlatformNames::FriendlyName> list;
    for (const auto& [process, friendly] : pairs) {
        list.append({ QString::fromLatin1(process), QString::fromLatin1(friendly) });
    }
    return list;
}

const QList<PlatformNames::FriendlyName>& windowsFriendlyNames()
{
    static const QList<PlatformNames::FriendlyName> names = friendlyNames({
        { "msedge", "Edge" },
        { "chrome", "Chrome" },
        { "firefox", "Firefox" },
        { "Code", "VS Code" },
        { "devenv", "Visual Studio" },
        { "explorer", "File Explorer" },
        { "WindowsTerminal", "Terminal" },
        { "desktop", "Desktop" },
    });
    return names;
}

const QList<PlatformNames::FriendlyName>& linuxFriendlyNames()
{
    static const QList<PlatformNames::FriendlyName> names = windowsFriendlyNames()
        + friendlyNames({
            { "firefox-esr", "Firefox" },
            { "firefox-bin", "Firefox" },
            { "chromium", "Chromium" },
            { "chromium-browser", "Chromium" },
            { "google-chrome", "Chrome" },
            { "google-chrome-stable", "Chrome" },
            { "brave", "Brave" },
            { "brave-browser", "Brave" },
            { "microsoft-edge", "Edge" },
            { "vivaldi", "Vivaldi" },
            { "vivaldi-bin", "Vivaldi" },
            { "opera", "Opera" },
            { "epiphany", "Epiphany" },
            { "falkon", "Falkon" },
            { "librewolf", "LibreWolf" },
            { "waterfox", "Waterfox" },
        });
    return names;
}

const QStringList& windowsSystemApps()
{
    static const QStringList names
        = fromLatin1({ "desktop", "TextInputHost.exe", "ShellExperienceHost.exe", "StartMenuExperienceHost.exe",
            "SearchHost.exe", "SearchApp.exe", "SearchUI.exe", "LockApp.exe", "ApplicationFrameHost.exe", "dwm.exe",
            "ShellHost.exe", "LogonUI.exe", "ctfmon.exe", "Widgets.exe", "WidgetBoard.exe", "PeopleExperienceHost.exe",
            "SystemSettingsBroker.exe", "rundll32.exe", "consent.exe", "CredentialUIBroker.exe", "OpenWith.exe",
            "PickerHost.exe", "SnippingTool.exe", "ScreenClippingHost.exe", "Idle", "unknown", "" });
    return names;
}

// The desktop shells, whose panels and desktop windows come to the front without being used.
const QStringList& linuxSystemApps()
{
    static const QStringList names = windowsSystemApps()
        + fromLatin1({ "gnome-shell", "plasmashell", "xfdesktop", "xfce4-panel", "lxpanel", "lxqt-panel", "mate-panel",
            "cinnamon" });
    return names;
}

} // namespace

Platform PlatformNames::Current()
{
#ifdef Q_OS_WIN
    return Platform::Windows;
#else
    return Platform::Linux;
#endif
}

QString PlatformNames::AppKindLabel(Platform platform)
{
    return platform == Platform::Windows ? QStringLiteral("App (.exe)") : QStringLiteral("App");
}

QString PlatformNames::AppKindWatermark(Platform platform)
{
    return platform == Platform::Windows ? QStringLiteral("e.g. Discord.exe") : QStringLiteral("e.g. firefox-esr");
}

QString PlatformNames::TypedAppName(const QString& typed, Platform platform)
{
    QString name = typed.trimmed();
    if (platform == Platform::Windows && !name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        name += QLatin1String(".exe");
    }
    return name;
}

bool PlatformNames::IsAppEntry(QStringView entry, Platform platform)
{
    if (endsWithExe(entry)) {
        return true;
    }
    if (platform == Platform::Windows) {
        return false;
    }
    const auto named = [entry](const QStringList& names) {
        return std::any_of(names.cbegin(), names.cend(),
            [entry](const QString& name) { return name.compare(entry, Qt::CaseInsensitive) == 0; });
    };
    return named(Browsers(platform)) || named(StarterGameApps(platform)) || named(StarterChatApps(platform))
        || named(StarterExcludedApps(platform));
}

const QStringList& PlatformNames::Browsers(Platform platform)
{
    return platform == Platform::Windows ? windowsBrowsers() : linuxBrowsers();
}

const QList<PlatformNames::FriendlyName>& PlatformNames::FriendlyNames(Platform platform)
{
    return platform == Platform::Windows ? windowsFriendlyNames() : linuxFriendlyNames();
}

const QStringList& PlatformNames::SystemApps(Platform platform)
{
    return platform == Platform::Windows ? windowsSystemApps() : linuxSystemApps();
}

QStringList PlatformNames::StarterGameApps(Platform platform)
{
    QStringList names
        = fromLatin1({ "steam.exe", "EpicGamesLauncher.exe", "Battle.net.exe", "RiotClientServices.exe" });
    if (platform == Platform::Linux) {
        // Steam's own windows belong to its web helper process.
        names += fromLatin1({ "steam", "steamwebhelper" });
    }
    return names;
}

QStringList PlatformNames::StarterChatApps(Platform platform)
{
    QStringList names = fromLatin1({ "Discord.exe" });
    if (platform == Platform::Linux) {
        names += fromLatin1({ "Discord" }); // "discord" too: app names match ignoring letter case
    }
    return names;
}

QStringList PlatformNames::StarterExcludedApps(Platform platform)
{
    QStringList names = fromLatin1({ "Zoom.exe", "ms-teams.exe", "Teams.exe", "slack.exe" });
    if (platform == Platform::Linux) {
        names += fromLatin1({ "zoom", "teams", "teams-for-linux", "slack" });
    }
    return names;
}

QString PlatformNames::AutostartTitle(Platform platform)
{
    return platform == Platform::Windows ? QStringLiteral("Start with Windows") : QStringLiteral("Start at sign-in");
}

} // namespace qv

#include "usage/UsageClassifier.h"

#include "matching/BrowserTitle.h"
#include "matching/KnownSites.h"
#include "matching/PatternMatcher.h"
#include "matching/TextCompare.h"

#include <QSet>

namespace qv {

namespace {

// Case-folded, so one fold of the app name looks it up ordinally ignoring case.
const QSet<QString>& systemApps()
{
    static const QSet<QString> apps = [] {
        const char* const names[] = { "desktop", "TextInputHost.exe", "ShellExperienceHost.exe",
            "StartMenuExperienceHost.exe", "SearchHost.exe", "SearchApp.exe", "SearchUI.exe", "LockApp.exe",
            "ApplicationFrameHost.exe", "dwm.exe", "ShellHost.exe", "LogonUI.exe", "ctfmon.exe", "Widgets.exe",
            "WidgetBoard.exe", "PeopleExperienceHost.exe", "SystemSettingsBroker.exe", "rundll32.exe", "consent.exe",
            "CredentialUIBroker.exe", "OpenWith.exe", "PickerHost.exe", "SnippingTool.exe", "ScreenClippingHost.exe",
            "Idle", "unknown", "" };
        QSet<QString> set;
        for (const char* name : names) {
            set.insert(QString::fromLatin1(name).toCaseFolded());
        }
        return set;
    }();
    return apps;
}

bool isShellTitle(const QString& title)
{
    return title == QLatin1String("Task Switching") || title == QLatin1String("Program Manager")
        || title == QLatin1String("Task View");
}

} // namespace

bool UsageClassifier::IsSystemApp(const QString& app, const QString& title)
{
    if (systemApps().contains(app.toCaseFolded())) {
        return true;
    }
    if (!equalsIgnoringCase(app, u"explorer.exe")) {
        return false;
    }
    return isBlank(title) || isShellTitle(title);
}

std::optional<QString> UsageClassifier::SiteFromTitle(const QString& title, const QStringList* ruleWebsites)
{
    if (isBlank(title)) {
        return std::nullopt;
    }
    if (std::optional<QString> host = BrowserTitle::UrlHost(title)) {
        return host;
    }
    const QStringList segments = BrowserTitle::Segments(title);
    if (segments.isEmpty()) {
        return std::nullopt;
    }
    if (segments.size() == 1) {
        if (BrowserTitle::IsBlankTab(segments.front())) {
            return std::nullopt;
        }
        if (std::optional<QString> host = BrowserTitle::BareHost(segments.front())) {
            return host;
        }
    }
    for (qsizetype i = segments.size() - 1; i >= 0; --i) {
        if (std::optional<QString> host = KnownSites::HostOf(BrowserTitle::WithoutUnreadCount(segments.at(i)))) {
            return host;
        }
    }
    if (ruleWebsites != nullptr) {
        for (const QString& pattern : *ruleWebsites) {
            if (isBlank(pattern) || !pattern.contains(QLatin1Char('.'))) {
                continue;
            }
            if (PatternMatcher::WebsiteMatches(title, pattern.trimmed())) {
                return BrowserTitle::CleanHost(pattern);
            }
        }
    }
    if (segments.size() >= 2) {
        const QString& last = segments.back();
        if (!last.isEmpty() && last.size() <= 40) {
            return last;
        }
    }
    if (BrowserTitle::IsBlankTab(segments.front())) {
        return std::nullopt;
    }
    return QString::fromLatin1(kOtherSites);
}

} // namespace qv

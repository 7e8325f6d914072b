#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

class PreparedSites;

// Decides what a recorded app and title are: part of the system (never counted as use), and for a
// browser which site the title shows. Static, pure and callable from any thread.
class UsageClassifier {
public:
    UsageClassifier() = delete;

    // The catch-all site of browser pages that name no site.
    static constexpr const char* kOtherSites = "Other sites";

    // Whether the stretch belongs to the system: the shell, the lock screen, the empty desktop, an
    // unreadable process, and the desktop and switcher windows of "explorer.exe".
    static bool IsSystemApp(const QString& app, const QString& title);
    // IsSystemApp in two parts, for callers that meet one app with many titles: what the app alone
    // decides, and for an app whose titles decide, whether the title is one of the system's.
    enum class AppVerdict { NotSystem, System, ByTitle };
    static AppVerdict SystemVerdict(const QString& app);
    static bool IsSystemTitle(const QString& title);
    // The app's verdict completed by the title where the title decides; the title's answer is worked
    // out once and kept in titleAnswer for the next app met with the same title.
    static bool IsSystem(AppVerdict verdict, const QString& title, std::optional<bool>& titleAnswer);

    // The site of a browser title: a lower-case host, a site name as the title shows it, or
    // "Other sites"; none for a blank title or an empty tab. ruleWebsites: the website patterns of
    // all rules, or null when they are not to be consulted.
    static std::optional<QString> SiteFromTitle(const QString& title, const QStringList* ruleWebsites = nullptr);
    // The same with the rules' website patterns prepared once for many titles.
    static std::optional<QString> SiteFromTitle(const QString& title, const PreparedSites& ruleSites);

private:
    // The steps of SiteFromTitle; ruleHost(title) gives the host of the first rule pattern the title shows.
    template <typename RuleHost> static std::optional<QString> SiteFrom(const QString& title, RuleHost&& ruleHost);
};

} // namespace qv

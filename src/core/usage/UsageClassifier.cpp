#include "usage/UsageClassifier.h"

#include "common/PlatformNames.h"
#include "matching/BrowserTitle.h"
#include "matching/PreparedSites.h"
#include "matching/TextCompare.h"
#include "matching/TitleReading.h"

#include <QSet>

namespace qv {

namespace {

// Case-folded, so one fold of the app name looks it up ordinally ignoring case.
const QSet<QString>& systemApps()
{
    static const QSet<QString> apps = [] {
        QSet<QString> set;
        for (const QString& name : PlatformNames::SystemApps()) {
            set.insert(name.toCaseFolded());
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
    switch (SystemVerdict(app)) {
    case AppVerdict::System:
        return true;
    case AppVerdict::ByTitle:
        return IsSystemTitle(title);
    case AppVerdict::NotSystem:
        break;
    }
    return false;
}

UsageClassifier::AppVerdict UsageClassifier::SystemVerdict(const QString& app)
{
    if (systemApps().contains(app.toCaseFolded())) {
        return AppVerdict::System;
    }
    return equalsIgnoringCase(app, u"explorer.exe") ? AppVerdict::ByTitle : AppVerdict::NotSystem;
}

bool UsageClassifier::IsSystem(AppVerdict verdict, const QString& title, std::optional<bool>& titleAnswer)
{
    if (verdict != AppVerdict::ByTitle) {
        return verdict == AppVerdict::System;
    }
    if (!titleAnswer) {
        titleAnswer = IsSystemTitle(title);
    }
    return *titleAnswer;
}

bool UsageClassifier::IsSystemTitle(const QString& title)
{
    return isBlank(title) || isShellTitle(title);
}

std::optional<QString> UsageClassifier::SiteFromTitle(const QString& title, const QStringList* ruleWebsites)
{
    return SiteFrom(title, [ruleWebsites](const QString& text) -> std::optional<QString> {
        if (ruleWebsites == nullptr) {
            return std::nullopt;
        }
        return PreparedSites(*ruleWebsites).HostShown(text);
    });
}

std::optional<QString> UsageClassifier::SiteFromTitle(const QString& title, const PreparedSites& ruleSites)
{
    return SiteFrom(title, [&ruleSites](const QString& text) { return ruleSites.HostShown(text); });
}

template <typename RuleHost> std::optional<QString> UsageClassifier::SiteFrom(const QString& title, RuleHost&& ruleHost)
{
    if (isBlank(title)) {
        return std::nullopt;
    }
    // Read once for this and for the rules' website patterns, which ask about the same title.
    const TitleReading& reading = TitleReading::Of(title);
    if (reading.UrlHost()) {
        return reading.UrlHost();
    }
    // Copies (sharing the texts): the reading is the thread's and may be of another title later.
    const QStringList segments = reading.RawSegments();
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
    // The known site nearest the end, unread counts left out.
    if (std::optional<QString> host = reading.KnownHost()) {
        return host;
    }
    if (std::optional<QString> host = ruleHost(title)) {
        return host;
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

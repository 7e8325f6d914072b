#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace qv {

// The platform whose names the program records and shows.
enum class Platform { Windows, Linux };

// The one place that knows how app names look on a platform. The recorded app is the executable's
// file name as the platform gives it ("chrome.exe" on Windows, "firefox-esr" on Linux); everything
// that adds, shows or matches app names by a fixed list (the browsers, the starter rules and
// exclusions, the system apps), the rule editor's app kind and the words that name the platform asks
// here. Every function takes the platform so that each platform's answers can be tested on any; the
// default is the platform of this build. On Linux the lists hold the Windows names as well, so that a
// database or a list brought over keeps working; the Windows lists are exactly the Windows names.
class PlatformNames {
public:
    // A process name (without ".exe") and the name it is shown under.
    struct FriendlyName {
        QString Process;
        QString Friendly;
    };

    // The platform of this build.
    static Platform Current();

    // The rule editor's kind for one app by its exact name: its label and its example text.
    static QString AppKindLabel(Platform platform = Current());
    static QString AppKindWatermark(Platform platform = Current());
    // The app name that a typed name is stored as: trimmed; on Windows ".exe" is appended unless the
    // name ends with it (in any letter case); elsewhere the name is kept as typed.
    static QString TypedAppName(const QString& typed, Platform platform = Current());
    // Whether a trimmed recipe entry names an app rather than a site: an entry ending in ".exe" (in
    // any letter case, at least four characters); on Linux also one of the app names of the lists
    // below, letter case ignored.
    static bool IsAppEntry(QStringView entry, Platform platform = Current());

    // The browsers' process names, compared ignoring letter case.
    static const QStringList& Browsers(Platform platform = Current());
    // The well-known apps' shown names, compared ignoring letter case.
    static const QList<FriendlyName>& FriendlyNames(Platform platform = Current());
    // The processes whose windows are the system's own (shell, desktop, switchers), never use.
    static const QStringList& SystemApps(Platform platform = Current());

    // The starter "Games" rule's apps, the starter "Chat" rule's exact apps, and the starter
    // exclusions' apps, each in order.
    static QStringList StarterGameApps(Platform platform = Current());
    static QStringList StarterChatApps(Platform platform = Current());
    static QStringList StarterExcludedApps(Platform platform = Current());

    // The title of the setting that starts the program when the user signs in.
    static QString AutostartTitle(Platform platform = Current());
};

} // namespace qv

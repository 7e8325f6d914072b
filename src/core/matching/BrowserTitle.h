#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace qv {

// Takes a browser window title apart. Browsers build their titles from the page title, often the
// site's name, sometimes a profile name and usually the browser's name, joined by separators
// ("Page - Site - Profile - Browser"); some put an unread count in front ("(3) Inbox"), some append
// "and 2 more pages" for a tab group. The page's address is never read, only the title.
// Every operation is static, never throws and may be called from any thread.
class BrowserTitle {
public:
    // The title's parts in title order, with the trailing browser and profile names dropped and the
    // tab-group note removed. Parts are split at a hyphen, dash, bar, slash or middle dot with white
    // space on both sides; zero-width spaces are ignored.
    static QStringList Segments(const QString& title);
    // The host of the first http or https address in the title (cleaned as by CleanHost), or none.
    static std::optional<QString> UrlHost(const QString& title);
    // The host when the whole segment is a host name ("www." in front and a path after it allowed),
    // or none.
    static std::optional<QString> BareHost(const QString& segment);
    // The segment without a leading unread count ("(3) " or "(99+) "), trimmed.
    static QString WithoutUnreadCount(const QString& segment);
    // Whether the text is the title of an empty tab ("New Tab", "Untitled", ...), letter case ignored.
    static bool IsBlankTab(QStringView text);
    // The text reduced to a bare lower-case host: no scheme, no path, no "www.".
    static QString CleanHost(const QString& text);
    // Whether the segment is a browser, profile or window-kind name that ends browser titles
    // ("Google Chrome", "Work", "InPrivate", "Profile 2"), letter case ignored.
    static bool IsBrowserSuffix(const QString& segment);
};

} // namespace qv

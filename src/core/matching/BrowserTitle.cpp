#include "matching/BrowserTitle.h"

#include "matching/CompiledRegex.h"
#include "matching/TextCompare.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <memory>

namespace qv {

namespace {

constexpr QChar kZeroWidthSpace { 0x200B };

// The title patterns, compiled once for the whole run. Each runs in time linear in the title's length.
struct TitlePatterns {
    std::shared_ptr<const CompiledRegex> Separators;
    std::shared_ptr<const CompiledRegex> UrlHostPattern;
    std::shared_ptr<const CompiledRegex> BareHostPattern;
    std::shared_ptr<const CompiledRegex> MorePages;
    std::shared_ptr<const CompiledRegex> ProfileLabel;
    std::shared_ptr<const CompiledRegex> UnreadCount;
    int hostGroup = -1;

    TitlePatterns()
        // Hyphen-minus, em dash, en dash, vertical bar, slash, middle dot, with white space both sides.
        : Separators(build(u"\\s+[-\u2014\u2013|/\u00B7]\\s+", false))
        , UrlHostPattern(build(u"https?://(?<host>[a-z0-9.\\-]+)", true))
        , BareHostPattern(build(u"^(www\\.)?([a-z0-9\\-]+\\.)+[a-z]{2,}(/\\S*)?$", true))
        , MorePages(build(u"\\s*and \\d+ more pages?$", true))
        , ProfileLabel(build(u"^Profile \\d+$", true))
        , UnreadCount(build(u"^\\(\\d+\\+?\\)\\s*", false))
        , hostGroup(UrlHostPattern->GroupNumber(u"host"))
    {
    }

    static std::shared_ptr<const CompiledRegex> build(QStringView pattern, bool ignoreCase)
    {
        auto regex = CompiledRegex::Compile(pattern, CompiledRegex::Syntax::BuiltIn, ignoreCase);
        if (!regex) {
            qFatal("A built-in title pattern does not compile");
        }
        return regex;
    }
};

const TitlePatterns& patterns()
{
    static const TitlePatterns instance;
    return instance;
}

// The names that end a browser title and are dropped from it: browsers, profiles, private windows.
constexpr std::array<QStringView, 23> kBrowserSuffixes {
    u"Google Chrome",
    u"Microsoft Edge",
    u"Mozilla Firefox",
    u"Firefox",
    u"Brave",
    u"Vivaldi",
    u"Opera",
    u"Opera GX",
    u"Arc",
    u"Zen Browser",
    u"Zen",
    u"LibreWolf",
    u"Waterfox",
    u"Chromium",
    u"Floorp",
    u"Thorium",
    u"Comet",
    u"Dia",
    u"Personal",
    u"Work",
    u"InPrivate",
    u"Incognito",
    u"Private Browsing",
};

constexpr std::array<QStringView, 6> kBlankTabTitles {
    u"New Tab",
    u"New tab",
    u"Start Page",
    u"Speed Dial",
    u"New Private Tab",
    u"Untitled",
};

template <std::size_t N> bool inTable(const std::array<QStringView, N>& table, QStringView text)
{
    return std::any_of(
        table.cbegin(), table.cend(), [text](QStringView entry) { return equalsIgnoringCase(entry, text); });
}

QString withoutZeroWidthSpaces(const QString& text)
{
    if (!text.contains(kZeroWidthSpace)) {
        return text;
    }
    QString copy = text;
    copy.remove(kZeroWidthSpace);
    return copy;
}

// The piece without the tab-group note ("and 3 more pages"), trimmed. The note holds " more page" in some
// letter case; a case-insensitive search for it finds every piece the pattern can change, as Unicode gives
// these letters no other case than their ASCII one.
QString withoutMorePages(const QString& piece)
{
    if (!piece.contains(u" more page", Qt::CaseInsensitive)) {
        return piece.trimmed();
    }
    return patterns().MorePages->RemoveAll(piece).trimmed();
}

} // namespace

QStringList BrowserTitle::Segments(const QString& title)
{
    const TitlePatterns& p = patterns();
    const QString text = withoutZeroWidthSpaces(title).trimmed();

    QStringList pieces;
    for (const QStringView piece : p.Separators->Split(text)) {
        const QStringView trimmed = piece.trimmed();
        if (!trimmed.isEmpty()) {
            pieces.append(trimmed.toString());
        }
    }
    while (!pieces.isEmpty() && IsBrowserSuffix(pieces.constLast())) {
        pieces.removeLast();
    }
    if (pieces.isEmpty()) {
        return pieces;
    }
    // The tab-group note stands at the end of the page title, which is the first or the last part.
    pieces.first() = withoutMorePages(pieces.constFirst());
    if (pieces.size() > 1) {
        pieces.last() = withoutMorePages(pieces.constLast());
    }
    pieces.removeIf([](const QString& piece) { return piece.isEmpty(); });
    return pieces;
}

std::optional<QString> BrowserTitle::UrlHost(const QString& title)
{
    const TitlePatterns& p = patterns();
    const QString text = withoutZeroWidthSpaces(title);
    // The pattern's scheme ends in "://", which no letter case changes: a title without it has no address.
    if (!text.contains(u"://")) {
        return std::nullopt;
    }
    const std::optional<CompiledRegex::Span> host = p.UrlHostPattern->FindGroup(text, p.hostGroup);
    if (!host) {
        return std::nullopt;
    }
    QString cleaned = CleanHost(text.sliced(host->start, host->length));
    // "https://www." leaves nothing: an address without a host names no site.
    if (cleaned.isEmpty()) {
        return std::nullopt;
    }
    return cleaned;
}

std::optional<QString> BrowserTitle::BareHost(const QString& segment)
{
    if (!patterns().BareHostPattern->Find(segment)) {
        return std::nullopt;
    }
    return CleanHost(segment);
}

QString BrowserTitle::WithoutUnreadCount(const QString& segment)
{
    // The count the pattern takes off opens the segment with a parenthesis.
    if (!segment.startsWith(u'(')) {
        return segment.trimmed();
    }
    return patterns().UnreadCount->RemoveAll(segment).trimmed();
}

bool BrowserTitle::IsBlankTab(QStringView text)
{
    return inTable(kBlankTabTitles, text);
}

QString BrowserTitle::CleanHost(const QString& text)
{
    QStringView host = QStringView(text).trimmed();
    const qsizetype scheme = host.indexOf(u"://");
    if (scheme >= 0) {
        host = host.sliced(scheme + 3);
    }
    while (host.startsWith(u'/')) {
        host = host.sliced(1);
    }
    while (host.endsWith(u'/')) {
        host.chop(1);
    }
    QString result = host.toString().toLower();
    const qsizetype path = result.indexOf(u'/', 1);
    if (path > 0) {
        result.truncate(path);
    }
    if (result.size() > 3 && result.startsWith(u"www.")) {
        result.remove(0, 4);
    }
    return result;
}

bool BrowserTitle::IsBrowserSuffix(const QString& segment)
{
    // A profile label is "Profile", in any letter case, a space and a number: its eighth character is the
    // space, as none of those letters has another case outside the basic ASCII letters.
    constexpr qsizetype kSpaceAt = 7;
    const bool maybeProfile = segment.size() > kSpaceAt + 1 && segment.at(kSpaceAt) == u' ';
    return inTable(kBrowserSuffixes, segment) || (maybeProfile && patterns().ProfileLabel->Find(segment).has_value());
}

} // namespace qv

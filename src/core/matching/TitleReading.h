#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qv {

// What the site of a browser title is told from, read once per title: the address host, the parts, the
// parts without unread counts, and the known site nearest the end. Finding a title's site and testing it
// against every website member ask the same title in turn, so each thread keeps its last title's reading
// instead of taking the title apart for each of them.
class TitleReading {
public:
    // The reading of the title. The reference is this thread's and stays valid until the thread asks for
    // another title's reading.
    static const TitleReading& Of(const QString& title);

    const QString& Title() const { return m_title; }
    // BrowserTitle::UrlHost of the title; when there is one, the parts are not read.
    const std::optional<QString>& UrlHost() const { return m_urlHost; }
    // BrowserTitle::Segments of the title.
    const QStringList& RawSegments() const { return m_rawSegments; }
    // The same, each without its leading unread count.
    const QStringList& Segments() const { return m_segments; }
    // KnownSites::HostOf of the last of Segments that names a known site.
    const std::optional<QString>& KnownHost() const { return m_knownHost; }
    // BrowserTitle::BareHost of Segments()[index], worked out on first ask.
    const std::optional<QString>& BareHostAt(qsizetype index) const;

private:
    void ReadFrom(const QString& title);

    QString m_title;
    bool m_read = false;
    std::optional<QString> m_urlHost;
    QStringList m_rawSegments;
    QStringList m_segments;
    std::optional<QString> m_knownHost;
    mutable std::vector<std::optional<std::optional<QString>>> m_bareHosts; // per segment, once asked
};

} // namespace qv

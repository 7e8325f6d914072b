#include "matching/TitleReading.h"

#include "matching/BrowserTitle.h"
#include "matching/KnownSites.h"

#include <utility>

namespace qv {

const TitleReading& TitleReading::Of(const QString& title)
{
    thread_local TitleReading last;
    if (!last.m_read || last.m_title != title) {
        last.ReadFrom(title);
    }
    return last;
}

void TitleReading::ReadFrom(const QString& title)
{
    m_read = false; // until complete, should anything below throw
    m_title = title;
    m_urlHost = BrowserTitle::UrlHost(title);
    m_rawSegments.clear();
    m_segments.clear();
    m_bareHosts.clear();
    m_knownHost.reset();
    if (!m_urlHost) {
        m_rawSegments = BrowserTitle::Segments(title);
        m_segments.reserve(m_rawSegments.size());
        for (const QString& segment : std::as_const(m_rawSegments)) {
            m_segments.append(BrowserTitle::WithoutUnreadCount(segment));
        }
        m_bareHosts.resize(static_cast<std::size_t>(m_segments.size()));
        for (qsizetype i = m_segments.size() - 1; i >= 0 && !m_knownHost; --i) {
            m_knownHost = KnownSites::HostOf(m_segments.at(i));
        }
    }
    m_read = true;
}

const std::optional<QString>& TitleReading::BareHostAt(qsizetype index) const
{
    std::optional<std::optional<QString>>& host = m_bareHosts.at(static_cast<std::size_t>(index));
    if (!host) {
        host = BrowserTitle::BareHost(m_segments.at(index));
    }
    return *host;
}

} // namespace qv

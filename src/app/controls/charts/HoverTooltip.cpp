#include "HoverTooltip.h"

#include <QVariantMap>
#include <stdexcept>

namespace qv {

HoverTooltip::HoverTooltip(HitTest hitTest, QObject* chart)
    : QObject(chart)
    , m_hitTest(std::move(hitTest))
{
    if (chart == nullptr) {
        throw std::invalid_argument("chart");
    }
    if (!m_hitTest) {
        throw std::invalid_argument("hitTest");
    }
}

void HoverTooltip::Moved(QPointF point)
{
    std::optional<ChartTip> tip = m_hitTest(point);
    if (tip == m_last) {
        return;
    }
    m_last = std::move(tip);
    m_point = point;
    m_open = m_last.has_value();
    if (m_open) {
        ++m_builds;
    }
    emit changed();
}

void HoverTooltip::Exited()
{
    const bool wasOpen = m_open;
    m_last.reset();
    m_open = false;
    if (wasOpen) {
        emit changed();
    }
}

QString HoverTooltip::title() const
{
    return m_last ? m_last->Title : QString();
}

QString HoverTooltip::detail() const
{
    return m_last ? m_last->Detail : QString();
}

bool HoverTooltip::live() const
{
    return m_last && m_last->Live;
}

bool HoverTooltip::hasSessions() const
{
    return m_last && m_last->Sessions.has_value();
}

QString HoverTooltip::caption() const
{
    return hasSessions() ? m_last->Sessions->Caption : QString();
}

QVariantList HoverTooltip::rows() const
{
    QVariantList rows;
    if (!hasSessions()) {
        return rows;
    }
    for (const TipSession& row : m_last->Sessions->Rows) {
        rows.append(QVariantMap {
            { QStringLiteral("start"), row.Start },
            { QStringLiteral("length"), row.Length },
            { QStringLiteral("current"), row.Current },
        });
    }
    return rows;
}

QString HoverTooltip::earlierText() const
{
    return hasSessions() && m_last->Sessions->Earlier > 0 ? MoreLine(m_last->Sessions->Earlier, true) : QString();
}

QString HoverTooltip::laterText() const
{
    return hasSessions() && m_last->Sessions->Later > 0 ? MoreLine(m_last->Sessions->Later, false) : QString();
}

QString HoverTooltip::MoreLine(int count, bool earlier)
{
    return QLatin1Char('+') + QString::number(count)
        + (earlier ? QStringLiteral(" earlier") : QStringLiteral(" later"));
}

} // namespace qv

#pragma once

#include "ChartTip.h"

#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace qv {

// A chart's tooltip that follows the pointer: on every move the chart's hit test says what lies under
// the pointer; the card is rebuilt and reopened at the pointer only when that changes, so moving within
// one bar keeps the open card. Leaving the chart closes it. The QML card (ChartTooltip) shows the
// content of this object; the chart's item hands it the pointer events. UI thread only.
class HoverTooltip : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("each chart has its own")
    Q_PROPERTY(bool open READ open NOTIFY changed)
    Q_PROPERTY(double pointerX READ pointerX NOTIFY changed)
    Q_PROPERTY(double pointerY READ pointerY NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)
    Q_PROPERTY(bool live READ live NOTIFY changed)
    Q_PROPERTY(bool hasSessions READ hasSessions NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString earlierText READ earlierText NOTIFY changed)
    Q_PROPERTY(QString laterText READ laterText NOTIFY changed)

public:
    using HitTest = std::function<std::optional<ChartTip>(QPointF point)>;

    // Gives a chart its tooltip; the hit test is required.
    HoverTooltip(HitTest hitTest, QObject* chart);

    // The pointer moved to a point in the chart's coordinates.
    void Moved(QPointF point);
    // The pointer left the chart.
    void Exited();

    // The tip shown, or none.
    const std::optional<ChartTip>& Shown() const { return m_last; }
    // How many times a card was built (each change of content while hovering).
    int Builds() const { return m_builds; }

    bool open() const { return m_open; }
    double pointerX() const { return m_point.x(); }
    double pointerY() const { return m_point.y(); }
    QString title() const;
    QString detail() const;
    bool live() const;
    bool hasSessions() const;
    QString caption() const;
    // One map per row: "start", "length", "current".
    QVariantList rows() const;
    // "+3 earlier" / "+1 later", or empty when there are none.
    QString earlierText() const;
    QString laterText() const;

    // "+" + the number + " earlier" / " later".
    static QString MoreLine(int count, bool earlier);

signals:
    void changed();

private:
    HitTest m_hitTest;
    std::optional<ChartTip> m_last;
    QPointF m_point;
    bool m_open = false;
    int m_builds = 0;
};

} // namespace qv

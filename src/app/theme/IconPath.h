#pragma once

#include "PainterItem.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace qv {

// Draws one theme icon as an outline: the icon's geometry stretched uniformly into the item's box,
// stroked with round caps and joins, never filled. Without a colour it strokes the theme's "Muted".
class IconPath : public PainterItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY iconChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double strokeThickness READ strokeThickness WRITE setStrokeThickness NOTIFY strokeThicknessChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY iconChanged)

public:
    explicit IconPath(QQuickItem* parent = nullptr);

    QString icon() const { return m_icon; }
    void setIcon(const QString& icon);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double strokeThickness() const { return m_strokeThickness; }
    void setStrokeThickness(double thickness);
    // Whether the icon key names a theme icon.
    bool valid() const;

    void paint(QPainter* painter) override;

signals:
    void iconChanged();
    void colorChanged();
    void strokeThicknessChanged();

private:
    QString m_icon;
    QColor m_color;
    double m_strokeThickness = 1.6;
};

} // namespace qv

#pragma once

#include <QColor>
#include <QPainterPath>
#include <QString>
#include <QStringView>
#include <span>

class QPainter;
class QRectF;

namespace qv {

// The program's 25 line icons: outlines in a 20 x 20 design box, kept as path-markup text
// (commands M, L, H, V, C, A and Z, absolute coordinates) and parsed once on first use.
class IconGeometry {
public:
    struct Icon {
        const char* key;
        const char* data;
    };

    static std::span<const Icon> Icons();
    // The path markup of a key ("IconClock"), or empty text for an unknown key.
    static QString Data(const QString& key);
    // The parsed outline of a key, shared and kept for the run; nullptr for an unknown key.
    static const QPainterPath* Path(const QString& key);
    // Parses path markup. Throws std::invalid_argument on a command or number it cannot read.
    static QPainterPath Parse(QStringView data);

    // Where an outline lands when it is stretched uniformly into a box: its bounds scaled to fit
    // the box shrunk by half the stroke on every side (so round caps stay inside), centred.
    static QTransform FitTransform(const QPainterPath& path, const QRectF& box, double strokeThickness);
    // Strokes an outline fitted into a box, with round caps and joins and no fill.
    static void Paint(
        QPainter& painter, const QPainterPath& path, const QRectF& box, const QColor& color, double strokeThickness);
};

} // namespace qv

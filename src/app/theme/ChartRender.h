#pragma once

#include <QColor>
#include <QString>

class QObject;

namespace qv {

// Theme colour look-up for custom-drawn items and converters. Nothing is cached: every call reads
// the theme anew, so a change of the light or dark variant shows at the next draw.
class ChartRender {
public:
    // The grey drawn for a key the palette does not hold.
    static constexpr QRgb FallbackColor = 0xFF808080;

    // The colour of a theme key for an item, in the item's effective variant (its pinned variant,
    // see Theme::scopeVariant, or the application's); FallbackColor when the key is unknown.
    static QColor Brush(const QObject* control, const QString& key);
    // The colour of a theme key in the application's actual variant; FallbackColor when the key
    // is unknown.
    static QColor Brush(const QString& key);
};

} // namespace qv

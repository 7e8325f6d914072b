#pragma once

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace qv {

// A colour from its text: "#RGB", "#RRGGBB", "#AARRGGBB" (alpha first) or a standard colour name.
// A value that is not text, blank text and text that is not a colour give transparent (#00FFFFFF),
// never an error. Shared as a QML singleton: `color: HexBrushConverter.convert(row.colorHex)`.
class HexBrushConverter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr QRgb kTransparent = 0x00FFFFFF;

    explicit HexBrushConverter(QObject* parent = nullptr);

    Q_INVOKABLE QColor convert(const QVariant& value) const;
    // Not supported: throws NotSupportedError.
    [[noreturn]] QVariant ConvertBack(const QVariant& value) const;
};

} // namespace qv

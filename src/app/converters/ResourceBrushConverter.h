#pragma once

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace qv {

// A theme colour from its key ("Danger"), in the application's current light or dark variant, read
// when the binding converts; a key the palette does not hold, or a value that is not text, gives grey
// #FF808080. Shared as a QML singleton: `color: ResourceBrushConverter.convert(vm.valueBrushKey)`.
class ResourceBrushConverter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ResourceBrushConverter(QObject* parent = nullptr);

    Q_INVOKABLE QColor convert(const QVariant& value) const;
    // Not supported: throws NotSupportedError.
    [[noreturn]] QVariant ConvertBack(const QVariant& value) const;
};

} // namespace qv

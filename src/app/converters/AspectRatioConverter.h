#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace qv {

// A height from a width: a positive double times the ratio; anything else (0, a negative number, NaN,
// a value that is not a double, no value) gives 0. The QML singleton is the shared instance with the
// ratio 9/16, for 16:9 areas: `height: AspectRatioConverter.convert(width)`.
class AspectRatioConverter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double ratio READ ratio CONSTANT)

public:
    static constexpr double kSharedRatio = 0.5625;

    explicit AspectRatioConverter(double ratio, QObject* parent = nullptr);

    static AspectRatioConverter* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    double ratio() const { return m_ratio; }

    Q_INVOKABLE double convert(const QVariant& value) const;
    // Not supported: throws NotSupportedError.
    [[noreturn]] QVariant ConvertBack(const QVariant& value) const;

private:
    const double m_ratio;
};

} // namespace qv

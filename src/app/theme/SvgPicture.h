#pragma once

#include "PainterItem.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qv {

// Draws one of the program's SVG assets, scaled to the item's box with its aspect ratio kept, by
// painting it straight into the item. Unlike an Image, it leaves no decoded picture in a cache: the
// drawing goes with the item, so a closed window gives everything back.
//
//     SvgPicture { source: ":/Quintavel/assets/icon.svg"; width: 28; height: 28 }
class SvgPicture : public PainterItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY sourceChanged)

public:
    explicit SvgPicture(QQuickItem* parent = nullptr);

    // A resource or file path (":/..." or "qrc:/...").
    QString source() const { return m_source; }
    void setSource(const QString& source);
    // Whether the source is a readable SVG.
    bool valid() const { return m_valid; }

    void paint(QPainter* painter) override;

signals:
    void sourceChanged();

private:
    QString FilePath() const;

    QString m_source;
    bool m_valid = false;
};

} // namespace qv

#include "SvgPicture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace qv {

SvgPicture::SvgPicture(QQuickItem* parent)
    : PainterItem(parent)
{
    setAntialiasing(true);
}

QString SvgPicture::FilePath() const
{
    if (m_source.startsWith(QLatin1String("qrc:"))) {
        return m_source.mid(3);
    }
    return m_source;
}

void SvgPicture::setSource(const QString& source)
{
    if (source == m_source) {
        return;
    }
    m_source = source;
    m_valid = !m_source.isEmpty() && QSvgRenderer(FilePath()).isValid();
    emit sourceChanged();
    update();
}

void SvgPicture::paint(QPainter* painter)
{
    if (!m_valid) {
        return;
    }
    QSvgRenderer renderer(FilePath());
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    painter->setRenderHint(QPainter::Antialiasing);
    renderer.render(painter, QRectF(0, 0, width(), height()));
}

} // namespace qv

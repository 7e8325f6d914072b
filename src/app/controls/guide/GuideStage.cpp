#include "GuideStage.h"

#include "guide/GuideCamera.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace qv {

GuideStage::GuideStage(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GuideStage::setSlide(const GuideSlide& slide)
{
    if (m_hasSlide && m_slide == slide) {
        return;
    }
    m_slide = slide;
    m_hasSlide = true;
    emit slideChanged();
    update();
}

void GuideStage::setSeconds(double seconds)
{
    if (m_seconds == seconds) {
        return;
    }
    m_seconds = seconds;
    emit secondsChanged();
    update();
}

void GuideStage::paint(QPainter* painter)
{
    const QRectF box(0, 0, width(), height());
    if (box.isEmpty()) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath rounded;
    rounded.addRoundedRect(box, kCornerRadius, kCornerRadius);
    painter->setClipPath(rounded);
    painter->fillRect(box, QColor::fromRgba(kBackground));
    if (m_hasSlide && m_slide.Kind == GuideSlideKind::Shots) {
        const int i = GuideCamera::ShotIndexAt(m_slide.Shots, m_seconds);
        if (i > 0) {
            DrawShot(*painter, m_slide.Shots[static_cast<std::size_t>(i - 1)], box, 1);
        }
        if (i >= 0) {
            const GuideShot& shot = m_slide.Shots[static_cast<std::size_t>(i)];
            DrawShot(*painter, shot, box, std::clamp((m_seconds - shot.StartSeconds) / kFadeSeconds, 0.0, 1.0));
        }
    }
    painter->restore();
}

QImage GuideStage::Open(const QString& name)
{
    return QImage(QString::fromLatin1(kFolder) + name);
}

void GuideStage::DrawShot(QPainter& painter, const GuideShot& shot, const QRectF& box, double opacity)
{
    auto found = m_cache.find(shot.Image);
    if (found == m_cache.end()) {
        found = m_cache.insert(shot.Image, Open(shot.Image));
    }
    const QImage& image = *found;
    // A picture that could not be decoded has no size to frame; the bare stage shows instead.
    if (image.isNull() || opacity <= 0) {
        return;
    }
    const NormalizedRect focus = GuideCamera::FocusAt(shot.Camera, m_seconds);
    const GuideFrame frame = GuideCamera::Frame(focus, image.width(), image.height(), box.width(), box.height());
    if (frame.Source.isEmpty() || frame.Destination.isEmpty()) {
        return;
    }
    painter.save();
    painter.setOpacity(opacity);
    painter.drawImage(frame.Destination.translated(box.topLeft()), image, frame.Source);
    painter.restore();
}

void GuideStage::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemSceneChange && value.window == nullptr) {
        m_cache.clear();
    }
    QQuickPaintedItem::itemChange(change, value);
}

} // namespace qv

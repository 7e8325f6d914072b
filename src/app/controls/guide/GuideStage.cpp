#include "GuideStage.h"

#include "guide/GuideCamera.h"
#include "services/LastResort.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QThreadPool>
#include <algorithm>

namespace qv {

GuideStage::GuideStage(QQuickItem* parent)
    : PainterItem(parent)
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
    if (window() != nullptr) {
        Load(m_slide);
    }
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

void GuideStage::Load(const GuideSlide& slide)
{
    for (const GuideShot& shot : slide.Shots) {
        const QString name = shot.Image;
        if (m_cache.contains(name) || m_loading.contains(name)) {
            continue;
        }
        m_loading.insert(name, m_generation);
        QPointer<GuideStage> stage(this);
        const int generation = m_generation;
        QThreadPool::globalInstance()->start([stage, name, generation] {
            LastResort::RunWorkerTask([&] {
                QImage image = Open(name);
                QMetaObject::invokeMethod(
                    qApp,
                    [stage, name, generation, image = std::move(image)] {
                        if (!stage || stage->m_generation != generation) {
                            return;
                        }
                        stage->m_loading.remove(name);
                        stage->m_cache.insert(name, image);
                        stage->update();
                    },
                    Qt::QueuedConnection);
            });
        });
    }
}

void GuideStage::DrawShot(QPainter& painter, const GuideShot& shot, const QRectF& box, double opacity)
{
    const auto found = m_cache.constFind(shot.Image);
    if (found == m_cache.cend()) {
        return;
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
    if (change == ItemSceneChange) {
        if (value.window == nullptr) {
            m_cache.clear();
            m_loading.clear();
            ++m_generation;
        } else if (m_hasSlide) {
            Load(m_slide);
        }
    }
    PainterItem::itemChange(change, value);
}

} // namespace qv

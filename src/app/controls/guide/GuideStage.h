#pragma once

#include "PainterItem.h"
#include "guide/GuideSlide.h"

#include <QHash>
#include <QImage>
#include <QtQml/qqmlregistration.h>

namespace qv {

// The guide card's picture area: on a dark rounded background, the slide's screenshots, each moved
// and zoomed by its camera, a new one fading in over the one before in 0.35 seconds. Keeps no clock:
// every frame follows from slide, seconds, size and pictures. Pictures are decoded once, off the UI
// thread, as soon as a slide names them (a shot whose picture is not decoded yet is left out of the
// frame), and let go when the stage leaves its window. UI thread only.
class GuideStage : public PainterItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qv::GuideSlide slide READ slide WRITE setSlide NOTIFY slideChanged)
    Q_PROPERTY(double seconds READ seconds WRITE setSeconds NOTIFY secondsChanged)

public:
    static constexpr double kCornerRadius = 14;
    static constexpr double kFadeSeconds = 0.35;
    static constexpr QRgb kBackground = 0xFF0F1114;
    // The folder of the screenshots among the built-in assets.
    static constexpr const char* kFolder = ":/Quintavel/assets/guide/";

    explicit GuideStage(QQuickItem* parent = nullptr);

    GuideSlide slide() const { return m_slide; }
    void setSlide(const GuideSlide& slide);
    double seconds() const { return m_seconds; }
    void setSeconds(double seconds);

    void paint(QPainter* painter) override;

    // Decodes a built-in screenshot; a null image when it cannot. Any thread.
    static QImage Open(const QString& name);
    // Starts decoding each picture of the slide that is neither held nor on its way.
    void Load(const GuideSlide& slide);
    // Draws one shot into the box at the given opacity, with its camera at the stage's seconds.
    void DrawShot(QPainter& painter, const GuideShot& shot, const QRectF& box, double opacity);
    // How many pictures are held now.
    int CachedCount() const { return static_cast<int>(m_cache.size()); }

signals:
    void slideChanged();
    void secondsChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    GuideSlide m_slide;
    bool m_hasSlide = false;
    double m_seconds = 0;
    QHash<QString, QImage> m_cache;
    // Pictures being decoded, with the generation they were asked for in.
    QHash<QString, int> m_loading;
    // Moves on when the cache is let go, so that a decode asked for before is not kept.
    int m_generation = 0;
};

} // namespace qv

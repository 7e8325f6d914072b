#pragma once

#include "WheelGlide.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

namespace qv {

// The wheel glide of one Flickable, kept as the Flickable's child so that it ends with it; it moves the
// Flickable on the animation frames of its window while it runs.
class FlickableGlide : public QObject {
    Q_OBJECT

public:
    // The Flickable's glide, made on first use.
    static FlickableGlide* Of(QQuickItem* flickable);

    void Push(double distance, WheelGlide::Clock::time_point now);

    const WheelGlide& glide() const { return m_glide; }

private:
    explicit FlickableGlide(QQuickItem* flickable);
    void frame();

    QQuickItem* m_flickable;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frames;
    WheelGlide m_glide;
};

} // namespace qv

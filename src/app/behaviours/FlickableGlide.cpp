#include "FlickableGlide.h"

#include "ScrollOffsets.h"
#include "SmoothWheelScroll.h"
#include "common/Boundary.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace qv {

FlickableGlide::FlickableGlide(QQuickItem* flickable)
    : QObject(flickable)
    , m_flickable(flickable)
{
}

FlickableGlide* FlickableGlide::Of(QQuickItem* flickable)
{
    if (auto* existing = flickable->findChild<FlickableGlide*>(QString(), Qt::FindDirectChildrenOnly)) {
        return existing;
    }
    return new FlickableGlide(flickable);
}

void FlickableGlide::Push(double distance, WheelGlide::Clock::time_point now)
{
    const bool start
        = m_glide.Push(distance, ScrollOffsets::Offset(m_flickable), ScrollOffsets::MaxOffset(m_flickable), now);
    if (!start) {
        return;
    }
    m_window = m_flickable->window();
    if (m_window == nullptr) {
        frame();
        return;
    }
    m_frames = connect(m_window, &QQuickWindow::afterAnimating, this, &FlickableGlide::frame);
    m_window->update();
}

void FlickableGlide::frame()
{
    Boundary::run(QStringLiteral("wheel glide failed"), [this] {
        WheelGlide::Frame next = m_glide.Step(SmoothWheelScroll::Now());
        if (m_window == nullptr) {
            // Without a window there are no frames: go straight to the target.
            while (next.More) {
                next = m_glide.Step(SmoothWheelScroll::Now() + WheelGlide::kDuration);
            }
        }
        ScrollOffsets::SetOffset(m_flickable, next.Offset);
        if (next.More) {
            m_window->update();
        } else {
            disconnect(m_frames);
        }
    });
}

} // namespace qv

#include "SmoothWheelScroll.h"

#include "FlickableGlide.h"
#include "PointerTarget.h"
#include "ScrollOffsets.h"
#include "common/Boundary.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>
#include <cmath>
#include <utility>

namespace qv {

namespace {

constexpr double kDegreesPerNotch = 120; // angleDelta is in eighths of a degree: 15 degrees a notch
constexpr double kWholeTolerance = 0.01;
constexpr double kEdge = 0.5;

std::function<WheelGlide::Clock::time_point()>& ClockFunction()
{
    static std::function<WheelGlide::Clock::time_point()> clock;
    return clock;
}

} // namespace

SmoothWheelScroll::SmoothWheelScroll(QObject* parent)
    : QObject(parent)
{
}

void SmoothWheelScroll::Install()
{
    auto* app = QGuiApplication::instance();
    if (app == nullptr || app->findChild<SmoothWheelScroll*>(QString(), Qt::FindDirectChildrenOnly) != nullptr) {
        return;
    }
    app->installEventFilter(new SmoothWheelScroll(app));
}

void SmoothWheelScroll::UseClock(std::function<WheelGlide::Clock::time_point()> clock)
{
    ClockFunction() = std::move(clock);
}

WheelGlide::Clock::time_point SmoothWheelScroll::Now()
{
    const auto& clock = ClockFunction();
    return clock ? clock() : WheelGlide::Clock::now();
}

double SmoothWheelScroll::Notches(QPoint angleDelta, Qt::KeyboardModifiers modifiers)
{
    const double notches = angleDelta.y() / kDegreesPerNotch;
    if (angleDelta.x() != 0 || modifiers != Qt::NoModifier || std::abs(notches) < 1
        || std::abs(notches - std::round(notches)) > kWholeTolerance) {
        return 0;
    }
    return notches;
}

bool SmoothWheelScroll::CanMove(const QQuickItem* flickable, double notches)
{
    const double offset = ScrollOffsets::Offset(flickable);
    if (notches < 0) {
        return offset < ScrollOffsets::MaxOffset(flickable) - kEdge;
    }
    return notches > 0 && offset > kEdge;
}

QQuickItem* SmoothWheelScroll::Taker(QQuickItem* source, double notches)
{
    for (QQuickItem* item = source; item != nullptr; item = item->parentItem()) {
        if (ScrollOffsets::IsFlickable(item) && CanMove(item, notches)) {
            return item->window() != nullptr ? item : nullptr;
        }
    }
    return nullptr;
}

bool SmoothWheelScroll::Handle(QQuickItem* root, QWheelEvent* event)
{
    const double notches = Notches(event->angleDelta(), event->modifiers());
    if (notches == 0 || root == nullptr) {
        return false;
    }
    QQuickItem* taker = Taker(PointerTarget::At(root, event->position()), notches);
    if (taker == nullptr) {
        return false;
    }
    event->accept();
    // A notch toward the user (negative) scrolls down.
    FlickableGlide::Of(taker)->Push(notches * -kNotchPixels, Now());
    return true;
}

bool SmoothWheelScroll::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel) {
        return false;
    }
    auto* window = qobject_cast<QQuickWindow*>(watched);
    if (window == nullptr) {
        return false;
    }
    bool taken = false;
    Boundary::run(QStringLiteral("wheel scrolling failed"),
        [&] { taken = Handle(window->contentItem(), static_cast<QWheelEvent*>(event)); });
    return taken;
}

} // namespace qv

#pragma once

#include "WheelGlide.h"

#include <QObject>
#include <QPoint>
#include <functional>

class QQuickItem;
class QWheelEvent;

namespace qv {

// Smooth mouse-wheel scrolling for every Flickable of the program: a whole wheel notch scrolls 50
// pixels with a 160 ms ease-out glide; notches during a glide add to its target. The notch goes to the
// innermost Flickable under the pointer that can still move that way (a list scrolls before the page
// around it). Touchpad deltas, horizontal wheels and a wheel with a modifier key keep Qt's own
// handling. Installed once, by the application at start-up, as an application-wide event filter that
// sees a window's wheel events before any item does.
class SmoothWheelScroll : public QObject {
    Q_OBJECT

public:
    static constexpr double kNotchPixels = 50;

    // Installs the filter on the application; later calls do nothing.
    static void Install();

    // The time source of the glides; a null function restores the steady clock.
    static void UseClock(std::function<WheelGlide::Clock::time_point()> clock);
    static WheelGlide::Clock::time_point Now();

    // The notches of a wheel event, or 0 when it is not a whole-notch vertical turn without modifiers.
    static double Notches(QPoint angleDelta, Qt::KeyboardModifiers modifiers);
    // Whether a Flickable can move toward a notch: down (notches < 0) while below its maximum offset
    // by more than 0.5, up while above 0.5.
    static bool CanMove(const QQuickItem* flickable, double notches);
    // The innermost Flickable among the item and its ancestors that can move toward the notch, or
    // null when none can or it is not in a window.
    static QQuickItem* Taker(QQuickItem* source, double notches);

    // Handles one wheel event that a window received: returns true when it was taken (and the glide
    // pushed).
    static bool Handle(QQuickItem* root, QWheelEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SmoothWheelScroll(QObject* parent);
};

} // namespace qv

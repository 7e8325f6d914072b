#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <chrono>

namespace qv {

class IOneShotTimer;

// Lights a page's saved notice for 900 ms each time the page's view model has saved. A page wires its
// element `SavedTick` right after building its layout:
//
//     Component.onCompleted: SavedIndicator.wire(page, savedTick)
//
// The view model is the page's data context (see DataContext), hooked again whenever it changes.
// Each flash starts its own timer and none is cancelled, so saves closer than 900 ms apart put the
// notice out 900 ms after the earlier save. UI thread only.
class SavedIndicator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr std::chrono::milliseconds kLit { 900 };

    explicit SavedIndicator(QObject* parent = nullptr);

    Q_INVOKABLE void wire(QQuickItem* view, QQuickItem* indicator);
    Q_INVOKABLE void flash(QQuickItem* indicator);

    static void Wire(QObject* view, QObject* indicator);
    // Sets the indicator's opacity to 1, and to 0 again 900 ms later.
    static void Flash(QObject* indicator);

    // The timer that puts the notice out; null restores the Qt event loop's timers.
    static void UseTimer(IOneShotTimer* timer);
};

} // namespace qv

#pragma once

#include <QMetaObject>
#include <functional>

class QObject;

namespace qv {

// What a guard window needs of its view model: the pointer for the shake, its 200 ms tick, the news
// that the window is closing, and a way to hear that the view model wants the window closed.
class IGuardWindowViewModel {
public:
    virtual ~IGuardWindowViewModel() = default;

    // x in device-independent units of the desktop (the pointer's global position), so that the
    // prompt's window and its copies on other monitors feed one gesture.
    virtual void OnPointerX(double x) = 0;
    virtual void Tick() = 0;
    // The window is closing (a close that goes ahead).
    virtual void OnClosing() = 0;
    // Whether the view model has given its answer (a window refuses user closes until then).
    virtual bool HasAnswered() const = 0;
    // Calls the handler, in the context's thread and lifetime, whenever the window should close.
    virtual QMetaObject::Connection SubscribeCloseRequested(QObject* context, std::function<void()> handler) = 0;

protected:
    IGuardWindowViewModel() = default;
    IGuardWindowViewModel(const IGuardWindowViewModel&) = default;
    IGuardWindowViewModel& operator=(const IGuardWindowViewModel&) = default;
};

} // namespace qv

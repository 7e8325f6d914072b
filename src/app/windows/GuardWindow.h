#pragma once

#include <QMetaObject>
#include <QQuickWindow>
#include <QTimer>
#include <chrono>
#include <cstdint>

class QScreen;

namespace qv {

class IGuardWindowViewModel;

// The mechanics shared by full-screen guard windows: the tick timer that drives the view model, the
// pointer fed to the emergency shake, pulling the window to the front, the close protocol (a close
// the view model asks for is posted, never done inside the handler that asked) and finding the screen
// under a window. Always drawn in the dark variant. UI thread only.
class GuardWindow : public QQuickWindow {
    Q_OBJECT
    Q_PROPERTY(int themeVariant READ themeVariant CONSTANT)

public:
    // Made hidden, with its timer stopped.
    explicit GuardWindow(std::chrono::milliseconds tickInterval);
    ~GuardWindow() override;

    // Connects the window to its view model once: feeds it the pointer, ticks it, tells it of the
    // close, closes when it asks, grabs the focus on first showing, and starts the timer. The view
    // model must outlive the window.
    void Bind(IGuardWindowViewModel& viewModel);
    // Feeds only the pointer moved over this window to the view model: a copy on another monitor takes
    // the emergency shake as the prompt's own window does. The view model must outlive the window.
    void FeedPointerTo(IGuardWindowViewModel& viewModel);
    IGuardWindowViewModel* BoundViewModel() const { return m_viewModel; }
    bool IsTicking() const { return m_timer.isActive(); }

    // Brings the window to the front (through the platform's focus forcing) and focuses its initial
    // control.
    void GrabFocus();
    // Closes the window as the program does (never refused).
    void CloseByProgram();

    // The screen holding the centre of the native window; the primary screen when the window has no
    // usable rectangle or no screen holds its centre; null without any screen.
    static QScreen* ScreenOverWindow(std::int64_t windowId);

    int themeVariant() const;

signals:
    // After each tick of the view model.
    void ticked();
    // The window has closed (a close that went ahead).
    void closed();

protected:
    bool event(QEvent* event) override;
    // Whether a close by the user is refused now.
    virtual bool RefusesUserClose() const { return false; }
    virtual void FocusInitialControl() = 0;

private:
    void OnCloseRequested();

    QTimer m_timer;
    IGuardWindowViewModel* m_viewModel = nullptr;
    IGuardWindowViewModel* m_pointerModel = nullptr; // the bound view model, or the one a copy feeds
    QMetaObject::Connection m_closeRequested;
    bool m_programmaticClose = false;
    bool m_grabbedOnce = false;
    bool m_closed = false;
};

} // namespace qv

#pragma once

#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <memory>

class QQmlEngine;
class QQuickItem;

namespace qv {

class ToastViewModel;

// The toast: a small card at the bottom right of the primary screen's working area, above other
// windows, shown without taking the keyboard focus, gone by itself after its time. There is never more
// than one: showing a toast closes the one on screen. UI thread only.
class ToastWindow final : public QQuickWindow {
    Q_OBJECT

public:
    static constexpr int kWidth = 360;
    static constexpr int kEdgeGap = 16; // device-independent pixels from the working area's edges

    // Closes the toast on screen and shows this one for the duration. Throws std::logic_error off the
    // UI thread (nothing is shown or closed then) and std::runtime_error when the view cannot be built.
    static ToastWindow* Show(
        QQmlEngine& engine, std::unique_ptr<ToastViewModel> viewModel, std::chrono::milliseconds duration);
    // Closes the toast on screen, if any. Throws std::logic_error off the UI thread.
    static void CloseCurrent();
    // The toast on screen, or null.
    static ToastWindow* Current();

    ~ToastWindow() override;

    ToastViewModel& ViewModel() const { return *m_viewModel; }
    QQuickItem* View() const { return m_view; }

    // The top-left corner of a window of that size (device-independent) at the bottom right of a
    // working area given in device pixels with its scaling: each product cut toward zero.
    static QPoint PlaceFor(const QRect& workArea, double scaling, const QSize& size);

    static QUrl ViewUrl();

protected:
    bool event(QEvent* event) override;

private:
    ToastWindow(QQmlEngine& engine, std::unique_ptr<ToastViewModel> viewModel);
    static void CheckUiThread();
    void Place();

    std::unique_ptr<ToastViewModel> m_viewModel;
    QQuickItem* m_view = nullptr;
    QTimer m_timer;

    static QPointer<ToastWindow> s_current;
};

} // namespace qv

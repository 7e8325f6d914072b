#pragma once

#include <QQuickWindow>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>
#include <memory>

class QQmlEngine;

namespace qv {

class MainWindowViewModel;

// Makes the main window: the one entry through which the application object creates a window each
// time the main window is to be shown after having been closed.
//
//     auto window = MainWindowView::Create(engine, mainWindowViewModel);
//     window->resize(storedWidth, storedHeight);
//     window->show();
//
// The window is made hidden; the caller owns it. Closing it (by the user) only hides it: the caller
// deletes it on its `closing` signal (after storing its size), and makes a new one next time. The
// view model outlives every window made on it. Each time it is shown, a window whose size (a stored
// one) does not fit the available area of its monitor is shrunk to it and moved inside it.
class MainWindowView {
public:
    MainWindowView() = delete;

    // The QML view of the main window.
    static QUrl ViewUrl();
    // The program's icon among the assets, which the window takes when the program has one.
    static QString IconPath();

    // Creates the window on the view model. Throws std::runtime_error with the QML errors when the
    // view cannot be built. The engine must have been prepared (QmlModule::Prepare).
    static std::unique_ptr<QQuickWindow> Create(QQmlEngine& engine, MainWindowViewModel& viewModel);

    // Where a window of that size goes inside the area (a monitor's available area), its frame's
    // margins included: the size shrunk to the room the area leaves for the frame, and, when the
    // window at `placed` would reach out of the area, centred in it. Answers the window's own
    // geometry (without the frame).
    static QRect Fit(const QRect& placed, const QMargins& frame, const QRect& area);
};

} // namespace qv

#pragma once

#include <QQuickWindow>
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
// view model outlives every window made on it.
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
};

} // namespace qv

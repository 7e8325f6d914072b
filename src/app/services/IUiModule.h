#pragma once

#include <functional>
#include <memory>

class QQuickWindow;

namespace qv {

class AppDatabase;
class INotificationSound;
class IToastService;
class IUiDispatcher;
class IWindowService;
class MainWindowViewModel;

// What the user interface module gives the program: everything drawn with Qt Quick (the main window,
// the prompt windows, the toasts and the dialogs). The module is a library of its own, loaded when
// the first window is needed (see UiLoader), so that a program that only sits in the tray never maps
// Qt Quick and QML. The program makes one for the run and destroys it after everything made by it;
// UI thread only.
class IUiModule {
public:
    virtual ~IUiModule() = default;

    // The toasts, with the chime played after each.
    virtual std::unique_ptr<IToastService> CreateToasts(INotificationSound& sound) = 0;
    // The dialogs. owner: the main window while it is open and visible, else null.
    virtual std::unique_ptr<IWindowService> CreateDialogs(AppDatabase& database, std::function<QQuickWindow*()> owner)
        = 0;
    // The full-screen prompt windows; they hand the dialogs to `dialogs`, which must outlive them.
    virtual std::unique_ptr<IWindowService> CreatePrompts(IUiDispatcher& dispatcher, IWindowService& dialogs) = 0;
    // A new main window on the view model, hidden; the caller owns it. Throws std::runtime_error with
    // the QML errors when the view cannot be built.
    virtual QQuickWindow* CreateMainWindow(MainWindowViewModel& viewModel) = 0;
    // Gets the first full-screen prompt partly ready ahead of time: makes the prompt windows' engine and
    // starts compiling the prompt's view on the engine's loader thread; returns at once. The engine
    // and that view are kept for the run, as they are after the first prompt.
    virtual void PreparePromptView() = 0;
    // Gives back what the main window's views used: the main window's engine goes when no main window
    // is open (windowOpen false), with everything it compiled; then the engine's garbage and the
    // allocator's free heap.
    virtual void ReleaseMainWindowMemory(bool windowOpen) = 0;
};

// The module's exported entry: a new module object that the caller owns.
using UiModuleEntry = IUiModule* (*)();
inline constexpr const char* kUiModuleEntry = "qv_create_ui_module";

} // namespace qv

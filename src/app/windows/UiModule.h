#pragma once

#include "services/IUiModule.h"
#include "windows/QmlEngineHost.h"

#include <memory>

class QQmlEngine;

namespace qv {

// The user interface module's object: makes the windows, toasts and dialogs on two QML engines, one
// for the prompt windows, toasts and dialogs (kept while the program runs), one for the main window
// (dropped while no main window is open). Made when the module is first needed; it draws in software
// and smooths the mouse wheel from then on. UI thread only.
class UiModule final : public IUiModule {
public:
    UiModule();
    ~UiModule() override;

    UiModule(const UiModule&) = delete;
    UiModule& operator=(const UiModule&) = delete;

    std::unique_ptr<IToastService> CreateToasts(INotificationSound& sound) override;
    std::unique_ptr<IWindowService> CreateDialogs(AppDatabase& database, std::function<QQuickWindow*()> owner) override;
    std::unique_ptr<IWindowService> CreatePrompts(IUiDispatcher& dispatcher, IWindowService& dialogs) override;
    QQuickWindow* CreateMainWindow(MainWindowViewModel& viewModel) override;
    void PreparePromptView() override;
    void ReleaseMainWindowMemory(bool windowOpen) override;

private:
    QmlEngineHost m_prompts;
    std::unique_ptr<QQmlEngine> m_mainEngine; // made with the first main window, dropped when it closed
};

} // namespace qv

#include "UiModule.h"

#include "behaviours/SmoothWheelScroll.h"
#include "windows/DialogWindows.h"
#include "windows/GuardPromptWindow.h"
#include "windows/MainWindowView.h"
#include "windows/QmlModule.h"
#include "windows/ToastService.h"
#include "windows/WindowService.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace qv {

UiModule::UiModule()
{
    // Software drawing only (the design's renderer), chosen before the first window is made.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    SmoothWheelScroll::Install();
}

UiModule::~UiModule() = default;

std::unique_ptr<IToastService> UiModule::CreateToasts(INotificationSound& sound)
{
    return std::make_unique<ToastService>([this]() -> QQmlEngine& { return m_prompts.Engine(); }, sound);
}

std::unique_ptr<IWindowService> UiModule::CreateDialogs(AppDatabase& database, std::function<QQuickWindow*()> owner)
{
    return std::make_unique<DialogWindows>(database,
        DialogWindows::Host {
            .Engine = [this]() -> QQmlEngine& { return m_prompts.Engine(); }, .Owner = std::move(owner) });
}

std::unique_ptr<IWindowService> UiModule::CreatePrompts(IUiDispatcher& dispatcher, IWindowService& dialogs)
{
    return std::make_unique<WindowService>([this]() -> QQmlEngine& { return m_prompts.Engine(); }, dispatcher, dialogs,
        [this] { QmlEngineHost::ReleaseMemory(m_prompts.IfMade()); });
}

QQuickWindow* UiModule::CreateMainWindow(MainWindowViewModel& viewModel)
{
    if (!m_mainEngine) {
        m_mainEngine = std::make_unique<QQmlEngine>();
        QmlModule::Prepare(*m_mainEngine);
    }
    return MainWindowView::Create(*m_mainEngine, viewModel).release();
}

void UiModule::PreparePromptView()
{
    GuardPromptWindow::PrepareViewComponent(m_prompts.Engine());
}

void UiModule::ReleaseMainWindowMemory(bool windowOpen)
{
    if (!windowOpen) {
        // Nothing is shown: the engine goes with everything it compiled and cached, and the next
        // showing makes a new one.
        m_mainEngine.reset();
    }
    QmlEngineHost::ReleaseMemory(m_mainEngine.get());
}

} // namespace qv

extern "C" Q_DECL_EXPORT qv::IUiModule* qv_create_ui_module()
{
    return new qv::UiModule();
}

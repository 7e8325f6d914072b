#include "WindowService.h"

#include "common/Log.h"
#include "hosting/LastResort.h"
#include "windows/GuardPromptWindow.h"
#include "windows/MirrorSet.h"
#include "interventions/ScreenLayout.h"
#include "viewmodels/FocusPanelViewModel.h"
#include "viewmodels/GuardPromptViewModel.h"

#include <QScreen>
#include <stdexcept>
#include <utility>

namespace qv {

WindowService::WindowService(std::function<QQmlEngine&()> engine, IUiDispatcher& dispatcher, IWindowService& dialogs,
    std::function<void()> releaseMemory)
    : m_engine(std::move(engine))
    , m_dispatcher(dispatcher)
    , m_dialogs(dialogs)
{
    m_releaseTimer.setSingleShot(true);
    m_releaseTimer.setInterval(kReleaseMemoryDelayMs);
    if (releaseMemory) {
        connect(&m_releaseTimer, &QTimer::timeout, this, LastResort::UiJob([this, release = std::move(releaseMemory)] {
            if (m_open.isEmpty()) {
                release();
            }
        }));
    }
}

WindowService::~WindowService()
{
    const QHash<std::int64_t, Open> open = std::exchange(m_open, {});
    for (const Open& entry : open) {
        if (entry.Mirrors) {
            entry.Mirrors->Close();
        }
        if (GuardPromptWindow* window = entry.Window.data()) {
            window->CloseByProgram();
            delete window;
        }
    }
}

GuardPromptWindow* WindowService::PromptWindow(std::int64_t groupId) const
{
    const auto it = m_open.constFind(groupId);
    return it == m_open.cend() ? nullptr : it->Window.data();
}

MirrorSet* WindowService::Mirrors(std::int64_t groupId) const
{
    const auto it = m_open.constFind(groupId);
    return it == m_open.cend() ? nullptr : it->Mirrors.get();
}

void WindowService::Forget(std::int64_t groupId, GuardPromptWindow* window)
{
    const auto it = m_open.find(groupId);
    if (it != m_open.end() && it->Window.data() == window) {
        m_open.erase(it);
    }
}

bool WindowService::ShowPrompt(std::shared_ptr<IGuardPrompt> prompt)
{
    auto viewModel = std::dynamic_pointer_cast<GuardPromptViewModel>(prompt);
    if (!viewModel) {
        throw std::invalid_argument("the window service shows prompt view models only");
    }
    const std::int64_t groupId = viewModel->GroupId();
    // 1. One window per prompt id.
    if (PromptWindow(groupId) != nullptr) {
        viewModel->focus()->Dispose();
        return false;
    }
    // 2. The window, owned by the table from here on and deleted once it has closed.
    auto* window = new GuardPromptWindow(m_engine(), viewModel, m_dispatcher);
    std::shared_ptr<MirrorSet> mirrors;
    try {
        // 3. Over the monitor of the window in front, shown at once, so that the window system maps it
        // while the mirrors for every other monitor are made.
        QScreen* screen = window->PlaceOver(viewModel->TargetWindowId());
        window->show();
        if (screen != nullptr) {
            QQmlEngine& engine = m_engine();
            mirrors = MirrorSet::Show(*window, ScreenLayout::Describe(*screen), [&engine, viewModel] {
                return std::unique_ptr<QWindow>(GuardPromptWindow::CreateMirror(engine, viewModel));
            });
        }
        // 4. Monitors plugged in, unplugged or rescaled are followed on every tick.
        connect(window, &GuardWindow::ticked, this, [mirrors] {
            if (mirrors) {
                mirrors->Sync();
            }
        });
        // 5. Closed: the mirrors go, the table forgets the window (when it is still this one).
        connect(window, &GuardWindow::closed, this, [this, groupId, window, mirrors] {
            if (mirrors) {
                mirrors->Close();
            }
            Forget(groupId, window);
            window->releaseResources();
            window->deleteLater();
            if (m_open.isEmpty()) {
                m_releaseTimer.start();
            }
        });
        // 6. Kept and pulled to the front.
        m_open.insert(groupId, Open { window, mirrors });
        m_releaseTimer.stop();
        window->GrabFocus();
        return true;
    } catch (...) {
        // 7. Nothing stays behind.
        if (mirrors) {
            mirrors->Close();
        }
        Forget(groupId, window);
        window->disconnect(this);
        window->CloseByProgram();
        delete window;
        viewModel->focus()->Dispose();
        throw;
    }
}

void WindowService::ConfirmLoosen(const QString& title, const QString& body, std::function<void(bool)> done)
{
    m_dialogs.ConfirmLoosen(title, body, std::move(done));
}

void WindowService::ConfirmBlock(int minutes, std::function<void(bool)> done)
{
    m_dialogs.ConfirmBlock(minutes, std::move(done));
}

void WindowService::Confirm(
    const QString& title, const QString& body, const QString& confirmText, std::function<void(bool)> done)
{
    m_dialogs.Confirm(title, body, confirmText, std::move(done));
}

void WindowService::SupportPrompt(std::function<void(SupportPromptAnswer)> done)
{
    m_dialogs.SupportPrompt(std::move(done));
}

} // namespace qv

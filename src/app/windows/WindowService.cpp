#include "WindowService.h"

#include "common/Log.h"
#include "interventions/ScreenLayout.h"
#include "services/LastResort.h"
#include "viewmodels/FocusPanelViewModel.h"
#include "viewmodels/GuardPromptViewModel.h"
#include "windows/GuardPromptWindow.h"
#include "windows/MirrorSet.h"
#include "windows/PromptHold.h"

#include <QQmlComponent>
#include <QScreen>
#include <algorithm>
#include <stdexcept>
#include <utility>

namespace qv {

WindowService::WindowService(std::function<QQmlEngine&()> engine, IUiDispatcher& dispatcher, IWindowService& dialogs,
    std::function<void()> releaseMemory, int keepPreparedMs)
    : m_engine(std::move(engine))
    , m_dispatcher(dispatcher)
    , m_dialogs(dialogs)
{
    m_releaseTimer.setSingleShot(true);
    m_releaseTimer.setInterval(kReleaseMemoryDelayMs);
    m_keepPreparedTimer.setSingleShot(true);
    m_keepPreparedTimer.setInterval(keepPreparedMs);
    connect(&m_keepPreparedTimer, &QTimer::timeout, this, LastResort::UiJob([this] {
        disconnect(m_viewCompiled);
        if (!m_prepared.empty()) {
            m_prepared.clear();
            if (m_open.isEmpty()) {
                m_releaseTimer.start();
            }
        }
    }));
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
    disconnect(m_viewCompiled);
    m_prepared.clear();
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

QList<GuardPromptWindow*> WindowService::PreparedWindows() const
{
    QList<GuardPromptWindow*> windows;
    for (const Prepared& prepared : m_prepared) {
        windows.append(prepared.Window.get());
    }
    return windows;
}

void WindowService::PreparePrompts()
{
    m_keepPreparedTimer.start();
    if (!m_open.isEmpty() || m_viewCompiled) {
        return;
    }
    QQmlComponent& view = GuardPromptWindow::PrepareViewComponent(m_engine());
    if (!view.isLoading()) {
        PrepareWindows();
        return;
    }
    m_viewCompiled = connect(&view, &QQmlComponent::statusChanged, this, LastResort::UiJob([this] {
        disconnect(m_viewCompiled);
        if (m_open.isEmpty() && m_keepPreparedTimer.isActive()) {
            PrepareWindows();
        }
    }));
}

void WindowService::PrepareWindows()
{
    const QList<MonitorInfo> monitors = ScreenLayout::Snapshot();
    std::erase_if(m_prepared, [&monitors](const Prepared& prepared) {
        return std::none_of(monitors.begin(), monitors.end(), [&prepared](const MonitorInfo& monitor) {
            return monitor.Id == prepared.Monitor.Id && ScreenLayout::SameGeometry(monitor, prepared.Monitor);
        });
    });
    for (const MonitorInfo& monitor : monitors) {
        const bool made = std::any_of(m_prepared.begin(), m_prepared.end(),
            [&monitor](const Prepared& prepared) { return prepared.Monitor.Id == monitor.Id; });
        if (!made) {
            auto window = std::make_unique<GuardPromptWindow>(m_engine());
            ScreenLayout::Fill(*window, monitor);
            m_prepared.push_back(Prepared { monitor, std::move(window) });
        }
    }
}

std::unique_ptr<GuardPromptWindow> WindowService::Take(PreparedSet& prepared, const MonitorInfo& monitor)
{
    const auto it = std::find_if(prepared.begin(), prepared.end(), [&monitor](const Prepared& entry) {
        return entry.Monitor.Id == monitor.Id && ScreenLayout::SameGeometry(entry.Monitor, monitor);
    });
    if (it == prepared.end()) {
        return nullptr;
    }
    std::unique_ptr<GuardPromptWindow> window = std::move(it->Window);
    prepared.erase(it);
    return window;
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
    // One window per prompt id.
    if (PromptWindow(groupId) != nullptr) {
        viewModel->focus()->Dispose();
        return false;
    }
    // The windows made ahead, if any: the prompt and its mirrors take them, each the one made for
    // its monitor, and only fill them; the rest go.
    auto prepared = std::make_shared<PreparedSet>(std::exchange(m_prepared, {}));
    m_keepPreparedTimer.stop();
    disconnect(m_viewCompiled);
    QScreen* screen = GuardWindow::ScreenOverWindow(viewModel->TargetWindowId());
    std::unique_ptr<GuardPromptWindow> made
        = screen != nullptr ? Take(*prepared, ScreenLayout::Describe(*screen)) : nullptr;
    if (!made) {
        made = std::make_unique<GuardPromptWindow>(m_engine());
    }
    // The window, owned by the table from here on and deleted once it has closed.
    GuardPromptWindow* window = made.release();
    std::shared_ptr<MirrorSet> mirrors;
    try {
        window->ShowPrompt(viewModel, m_dispatcher);
        // Over the monitor of the window in front, shown at once, then the mirrors for every other
        // monitor, so that the window system maps them together.
        screen = window->PlaceOver(viewModel->TargetWindowId());
        window->show();
        if (screen != nullptr) {
            QQmlEngine& engine = m_engine();
            mirrors = MirrorSet::Show(
                *window, ScreenLayout::Describe(*screen), [&engine, viewModel, prepared](const MonitorInfo& monitor) {
                    std::unique_ptr<GuardPromptWindow> mirror = Take(*prepared, monitor);
                    if (!mirror) {
                        mirror = std::make_unique<GuardPromptWindow>(engine);
                    }
                    mirror->ShowMirror(viewModel);
                    return std::unique_ptr<QWindow>(mirror.release());
                });
        }
        prepared->clear();
        // Monitors plugged in, unplugged or rescaled are followed on every tick; windows hidden,
        // destroyed, moved or covered are put back as soon as X reports it, and on every tick.
        auto* hold = new PromptHold(*window, mirrors);
        connect(window, &GuardWindow::ticked, this, [mirrors, hold] {
            if (mirrors) {
                mirrors->Sync();
            }
            hold->Check();
        });
        // Closed: the mirrors go, the table forgets the window (when it is still this one).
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
        // Kept and pulled to the front.
        m_open.insert(groupId, Open { window, mirrors });
        m_releaseTimer.stop();
        window->GrabFocus();
        return true;
    } catch (...) {
        // Nothing stays behind.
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

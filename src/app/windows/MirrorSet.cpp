#include "MirrorSet.h"

#include "GuardWindow.h"
#include "interventions/ScreenLayout.h"

#include <algorithm>
#include <utility>

namespace qv {

std::unique_ptr<MirrorSet> MirrorSet::Show(
    QWindow& prompt, const MonitorInfo& home, MirrorFactory factory, ScreenSource screens)
{
    auto set = std::make_unique<MirrorSet>(prompt, home, std::move(factory), std::move(screens));
    try {
        set->Sync();
    } catch (...) {
        set->Close();
        throw;
    }
    return set;
}

MirrorSet::MirrorSet(QWindow& prompt, const MonitorInfo& home, MirrorFactory factory, ScreenSource screens)
    : m_prompt(&prompt)
    , m_home(home)
    , m_factory(std::move(factory))
    , m_screens(screens ? std::move(screens) : ScreenSource(&ScreenLayout::Snapshot))
{
}

MirrorSet::~MirrorSet()
{
    Close();
}

void MirrorSet::Dispose(std::unique_ptr<QWindow> window)
{
    if (!window) {
        return;
    }
    // A guard window refuses the user's closes; this one is the program's.
    if (auto* guard = qobject_cast<GuardWindow*>(window.get())) {
        guard->CloseByProgram();
    } else {
        window->close();
    }
    // Mirrors are closed from the prompt's tick or from its close, never from one of their own events.
    window.reset();
}

void MirrorSet::Sync()
{
    if (m_closed) {
        return;
    }
    const QList<MonitorInfo> monitors = m_screens();
    const std::optional<MonitorInfo> found = ScreenLayout::Target(monitors, m_home.Id);
    if (!found) {
        return;
    }
    if (!(found->Id == m_home.Id) || !ScreenLayout::SameGeometry(*found, m_home)) {
        m_home = *found;
        if (m_prompt) {
            ScreenLayout::Fill(*m_prompt, m_home);
        }
    }
    const QList<MonitorInfo> others = ScreenLayout::OtherScreens(monitors, m_home.Id);

    // Monitors that are gone, or that the prompt itself now covers.
    for (auto it = m_mirrors.begin(); it != m_mirrors.end();) {
        const bool stays = std::any_of(
            others.begin(), others.end(), [&](const MonitorInfo& monitor) { return monitor.Id == it->Id; });
        if (stays) {
            ++it;
        } else {
            Dispose(std::move(it->Window));
            it = m_mirrors.erase(it);
        }
    }
    for (const MonitorInfo& monitor : others) {
        auto it = std::find_if(
            m_mirrors.begin(), m_mirrors.end(), [&](const Mirror& mirror) { return mirror.Id == monitor.Id; });
        if (it != m_mirrors.end()) {
            if (!ScreenLayout::SameGeometry(it->Monitor, monitor)) {
                ScreenLayout::Fill(*it->Window, monitor);
                it->Monitor = monitor;
            }
            continue;
        }
        std::unique_ptr<QWindow> window = m_factory(monitor);
        ScreenLayout::Fill(*window, monitor);
        // Remembered before it is shown, so that a failing show still gets it closed.
        QWindow* shown = window.get();
        m_mirrors.push_back(Mirror { monitor.Id, std::move(window), monitor });
        shown->show();
    }
}

void MirrorSet::Close()
{
    if (m_closed) {
        return;
    }
    m_closed = true;
    std::vector<Mirror> mirrors = std::exchange(m_mirrors, {});
    for (Mirror& mirror : mirrors) {
        Dispose(std::move(mirror.Window));
    }
}

QList<QWindow*> MirrorSet::Mirrors() const
{
    QList<QWindow*> windows;
    for (const Mirror& mirror : m_mirrors) {
        windows.append(mirror.Window.get());
    }
    return windows;
}

QList<std::pair<QWindow*, MonitorInfo>> MirrorSet::Placed() const
{
    QList<std::pair<QWindow*, MonitorInfo>> placed;
    if (m_prompt) {
        placed.append({ m_prompt.data(), m_home });
    }
    for (const Mirror& mirror : m_mirrors) {
        placed.append({ mirror.Window.get(), mirror.Monitor });
    }
    return placed;
}

QWindow* MirrorSet::MirrorOn(const MonitorId& id) const
{
    for (const Mirror& mirror : m_mirrors) {
        if (mirror.Id == id) {
            return mirror.Window.get();
        }
    }
    return nullptr;
}

} // namespace qv

#include "PromptHold.h"

#include "GuardPromptWindow.h"
#include "MirrorSet.h"
#include "common/Boundary.h"
#include "interventions/ScreenLayout.h"
#include "linux/X11WindowHints.h"
#include "linux/X11WindowWatch.h"
#include "services/BlockStanding.h"
#include "viewmodels/GuardPromptViewModel.h"

#include <QGuiApplication>

namespace qv {

namespace {

const QString kHoldError = QStringLiteral("error keeping the prompt's windows up, app kept running");

// Reported changes come in bursts (an unmap, a property, a restack); one check after the last of them.
constexpr int kCoalesceMs = 20;

} // namespace

PromptHold::PromptHold(GuardPromptWindow& prompt, std::shared_ptr<MirrorSet> mirrors)
    : QObject(&prompt)
    , m_prompt(&prompt)
    , m_mirrors(std::move(mirrors))
{
    // Only windows on the X11 platform have X windows to watch; offscreen ones have none.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        m_watch = std::make_unique<X11WindowWatch>([this] { m_soon.start(kCoalesceMs); });
        BlockStanding::Add();
        m_counted = true;
    }
    m_soon.setSingleShot(true);
    connect(&m_soon, &QTimer::timeout, this, [this] { Check(); });
    connect(&prompt, &GuardWindow::closed, this, [this] {
        m_closed = true;
        m_soon.stop();
        m_watch.reset();
        Uncount();
    });
}

PromptHold::~PromptHold()
{
    Uncount();
}

void PromptHold::Uncount()
{
    if (m_counted) {
        m_counted = false;
        BlockStanding::Remove();
    }
}

bool PromptHold::Holds() const
{
    return !m_closed && m_watch && m_prompt && m_prompt->HasPrompt() && !m_prompt->ViewModel().HasAnswered();
}

void PromptHold::Check()
{
    Boundary::run(kHoldError, [this] {
        if (!Holds()) {
            return;
        }
        QList<std::pair<QWindow*, MonitorInfo>> placed;
        if (m_mirrors && !m_mirrors->IsClosed()) {
            placed = m_mirrors->Placed();
        }
        if (placed.isEmpty()) {
            Keep(*m_prompt, std::nullopt, true);
            return;
        }
        for (const auto& [window, monitor] : placed) {
            Keep(*window, monitor, window == m_prompt.data());
            if (!Holds()) {
                return;
            }
        }
    });
}

void PromptHold::Keep(QWindow& window, const std::optional<MonitorInfo>& monitor, bool front)
{
    const auto id = static_cast<std::int64_t>(window.winId());
    m_watch->Watch(id);
    const std::optional<X11WindowWatch::WindowState> state = m_watch->Read(id);
    if (!state) {
        return; // no display to hold anything on
    }
    auto seen = m_settling.find(&window);
    if (seen == m_settling.end()) {
        seen = m_settling.insert(&window, QElapsedTimer());
        seen->start();
    }
    const bool settling = seen->elapsed() < kSettleMs;
    if (!state->Exists || !state->Viewable || state->Hidden) {
        if (!settling) {
            ShowAgain(window, monitor, !state->Exists);
            seen->start();
            m_soon.start(kSettleMs);
        }
        return;
    }
    if (monitor && state->Area != monitor->Bounds) {
        ScreenLayout::Fill(window, *monitor);
    } else if (m_watch->CoveredByOther(id, state->Area)) {
        m_watch->Raise(id);
    }
    if (!front) {
        return;
    }
    window.setKeyboardGrabEnabled(true);
    if (m_watch->ActiveWindow() != id) {
        if (!m_focusTaken.isValid() || m_focusTaken.elapsed() >= kFocusEveryMs) {
            m_focusTaken.start();
            m_prompt->GrabFocus();
        } else {
            m_soon.start(kFocusEveryMs);
        }
    }
}

void PromptHold::ShowAgain(QWindow& window, const std::optional<MonitorInfo>& monitor, bool remake)
{
    if (remake) {
        // Another client destroyed the native window: the toolkit lets go of it and makes a new one for
        // the same view.
        m_watch->Unwatch(static_cast<std::int64_t>(window.winId()));
        window.destroy();
        window.create();
        X11WindowHints().SkipTaskbar(static_cast<std::int64_t>(window.winId()));
    } else {
        // Withdrawn first, so that the window manager takes it as a new window: mapped, not iconic.
        window.hide();
    }
    window.setWindowStates(Qt::WindowNoState);
    if (monitor) {
        ScreenLayout::Fill(window, *monitor);
    }
    window.show();
    m_watch->Watch(static_cast<std::int64_t>(window.winId()));
}

} // namespace qv

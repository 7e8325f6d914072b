#pragma once

#include "interventions/MonitorInfo.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>

class QWindow;

namespace qv {

class GuardPromptWindow;
class MirrorSet;
class X11WindowWatch;

// Keeps a standing prompt's windows up against the window manager and other programs: each one mapped,
// not iconified, over its monitor and under no other program's window, one destroyed by another client
// made again from the view it kept; and the prompt window in front with the keyboard focus and the
// keyboard grabbed. The grab is what keeps keys typed while another window is being activated (a click
// on a taskbar, Alt+Tab, a program's own activation) from reaching anything behind the block: with an
// active grab, openbox's key bindings and every other window get no key until the prompt is gone; the
// focus taken back and the raise are what keep the block visibly in front, also of a window that made
// itself full screen or always on top. It checks on every change the X server reports for those windows
// and for the active window and the stacking order, and on each tick of the prompt; it holds until the
// prompt has answered or its window has closed. UI thread only.
class PromptHold final : public QObject {
    Q_OBJECT

public:
    // A window shown again (or first seen) is given this long to be mapped before it is shown again.
    static constexpr int kSettleMs = 500;
    // The focus is taken back at most this often.
    static constexpr int kFocusEveryMs = 150;

    // Made with the prompt's window, whose child it becomes; mirrors may be null (no screen known).
    PromptHold(GuardPromptWindow& prompt, std::shared_ptr<MirrorSet> mirrors);
    ~PromptHold() override;

    // Puts back whatever is out of place now. Nothing once the prompt has answered or closed.
    void Check();

private:
    // Takes this prompt out of BlockStanding once it no longer stands.
    void Uncount();
    void Keep(QWindow& window, const std::optional<MonitorInfo>& monitor, bool front);
    void ShowAgain(QWindow& window, const std::optional<MonitorInfo>& monitor, bool remake);
    bool Holds() const;

    QPointer<GuardPromptWindow> m_prompt;
    std::shared_ptr<MirrorSet> m_mirrors;
    std::unique_ptr<X11WindowWatch> m_watch;
    // Coalesces a burst of reported changes into one check.
    QTimer m_soon;
    // Per window, since when it was first seen or last shown again.
    QHash<QWindow*, QElapsedTimer> m_settling;
    QElapsedTimer m_focusTaken;
    bool m_closed = false;
    bool m_counted = false; // added to BlockStanding
};

} // namespace qv

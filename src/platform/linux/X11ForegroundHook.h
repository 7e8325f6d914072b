#pragma once

#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <xcb/xproto.h>

class QSocketNotifier;

namespace qv {

class XcbConnection;

// Reports foreground changes and title changes of the foreground window as X11 property-change
// events: _NET_ACTIVE_WINDOW on the root window, and _NET_WM_NAME and WM_NAME on the active window.
// Changes to windows of this program's own process are not reported. A title change is reported at
// most once per second; a dropped one is not reported later (the next timer tick picks it up).
//
// Lives on the thread that creates it, which must run a Qt event loop (the UI thread): the events
// and the callback arrive there.
class X11ForegroundHook final : public QObject {
    Q_OBJECT

public:
    // A source of monotonic time in milliseconds, for the title throttle.
    using TickSource = std::function<std::int64_t()>;

    // Throws std::runtime_error with kRefusedMessage when the display cannot be opened or when the
    // QNTV_SMOKE environment variable is set; then nothing is left installed.
    explicit X11ForegroundHook(std::function<void()> onChange, TickSource ticks = {});
    ~X11ForegroundHook() override;

    X11ForegroundHook(const X11ForegroundHook&) = delete;
    X11ForegroundHook& operator=(const X11ForegroundHook&) = delete;

    // Stops watching; later events are not reported. Safe to call twice.
    void Dispose();

    static constexpr const char* kRefusedMessage
        = "X11 property events are unavailable; foreground change notifications are unavailable.";
    // Title changes closer together than this are dropped.
    static constexpr std::int64_t kTitleThrottleMs = 1000;

private:
    void readEvents();
    void handlePropertyChange(xcb_window_t window, xcb_atom_t atom);
    // Watches the window for title changes (and stops watching the previous one).
    void watch(xcb_window_t window);
    // Whether the watched window is one of this process's, asked once per watched window.
    bool watchedIsOwn();

    std::function<void()> m_onChange;
    TickSource m_ticks;
    std::unique_ptr<XcbConnection> m_connection;
    std::unique_ptr<QSocketNotifier> m_notifier;
    xcb_window_t m_watched = XCB_WINDOW_NONE;
    std::optional<bool> m_watchedIsOwn;
    // When the last title change was reported; so far back at first that the first one passes.
    std::int64_t m_lastTitleReport = INT64_MIN / 2;
};

} // namespace qv

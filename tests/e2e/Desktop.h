#pragma once

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

namespace qv::e2e {

// Polls a condition every 50 ms until it holds or the deadline passes; answers whether it held.
bool PollUntil(const std::function<bool()>& condition, int deadlineMs);

// The monitors of a private desktop.
enum class Monitors {
    // One 1280x800 screen (Xvfb).
    One,
    // Three monitors side by side, LEFT 1280x800 (the primary), MIDDLE 1920x1080 and RIGHT 1024x768: Xorg
    // with the dummy video driver and RandR monitors, which Qt reports as three screens (it does not see
    // Xvfb's Xinerama screens).
    Three,
};

// A private desktop for one test: an X server on a free display, openbox as the window manager and
// trayer as the tray host, with a private HOME and XDG folders. Everything is stopped when the object
// goes.
class Desktop {
public:
    explicit Desktop(Monitors monitors = Monitors::One);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Empty when the desktop came up; otherwise what failed.
    const QString& Failure() const { return m_failure; }

    QString Path(const QString& relative) const { return QDir(m_root.path()).filePath(relative); }
    QString Home() const { return Path(QStringLiteral("home")); }
    QString DataFolder() const { return Path(QStringLiteral("home/.local/share/Quintavel")); }
    QString ScratchFolder() const { return Path(QStringLiteral("home/.cache/Quintavel-sim")); }
    QString LogText(const QString& folder) const;
    QString LogText() const { return LogText(DataFolder()); }
    // The log's entries as "LEVEL message", first lines only.
    QStringList LogEntries(const QString& folder) const;
    QStringList LogEntries() const { return LogEntries(DataFolder()); }

    // Starts the program with the arguments (and extra environment); the desktop owns the process.
    QProcess& Start(const QStringList& arguments, const QStringList& extraEnvironment = {});
    // Runs the program to its end (at most deadlineMs); answers the exit code, or -1 when it did not end.
    int Run(const QStringList& arguments, int deadlineMs);
    // Waits for the process to end; its exit code, or none at the deadline.
    static std::optional<int> WaitForExit(QProcess& process, int deadlineMs);

    // Runs xdotool with the arguments on this display; its standard output, trimmed.
    QString Xdotool(const QStringList& arguments) const;
    // The visible top-level windows of the process whose name matches the pattern.
    QStringList VisibleWindows(qint64 pid, const QString& namePattern) const;
    // Waits until the started program has logged its start and shows its main window at its first size
    // (1120x780, or as much of it as the monitor's room holds), each within deadlineMs; the main window,
    // activated, or none.
    std::optional<QString> WaitForMainWindow(const QProcess& program, int deadlineMs);
    // Whether a main window's size is its first one (1120x780), or that size shrunk into a 1280x800
    // monitor's room below the window manager's frame and beside the tray's panel.
    static bool IsFirstSize(const std::optional<QSize>& size);
    // Moves the pointer to a point of a window (in the window's own coordinates) and clicks there.
    void ClickAt(const QString& window, int x, int y) const;
    // The size of a visible window of the process that is at least as large as the screen's 1280x800
    // (a block or full-screen warning); none while there is none.
    std::optional<QSize> CoveringWindow(qint64 pid) const;
    // The screen rectangle of the program's icon embedded in the tray; none while not embedded.
    std::optional<QRect> TrayIcon(qint64 pid) const;
    // Opens the tray menu with a right click and chooses an item by moving up from the bottom.
    void ChooseFromTrayMenu(qint64 pid, int upPresses);
    // The size of a window's client area; none when the window is gone.
    std::optional<QSize> WindowSize(std::uint32_t window) const;
    // A window's client area in root coordinates; none when the window is gone.
    std::optional<QRect> WindowGeometry(std::uint32_t window) const;
    // Asks the window manager's way to close a window (WM_DELETE_WINDOW).
    void CloseWindow(std::uint32_t window) const;
    // The window the window manager holds active (_NET_ACTIVE_WINDOW); 0 for none.
    std::uint32_t ActiveWindow() const;
    // The screen's pixels in the rectangle (root coordinates); null when they cannot be read.
    QImage Screenshot(const QRect& area) const;
    // Runs wmctrl with the arguments on this display; whether it succeeded.
    bool Wmctrl(const QStringList& arguments) const;
    // The window manager's stacking order of its clients (_NET_CLIENT_LIST_STACKING), bottom to top.
    std::vector<std::uint32_t> Stacking() const;
    // Starts counting the key presses that reach a window made by MakeWindow.
    void RecordKeys(std::uint32_t window);
    // The key presses that reached a recorded window so far.
    int KeyPresses(std::uint32_t window);
    // Runs xrandr with the arguments on this display; whether it succeeded.
    bool Xrandr(const QStringList& arguments) const;

    // A top-level window of a helper process (so the probe sees another app), titled and mapped.
    std::uint32_t MakeWindow(qint64 ownerPid, const QString& title);
    void SetTitle(std::uint32_t window, const QString& title);
    void Activate(std::uint32_t window) const;

    // A helper process that only lives (for a window's _NET_WM_PID).
    QProcess& StartHelper(const QString& program, const QStringList& arguments);

    QProcessEnvironment Environment() const { return m_environment; }

private:
    bool StartServer(Monitors monitors);
    bool SetUpMonitors();
    QProcess& StartProcess(const QString& program, const QStringList& arguments, const QProcessEnvironment& env);
    std::optional<std::uint32_t> TrayManager() const;
    xcb_atom_t Atom(const char* name) const;

    QTemporaryDir m_root;
    QString m_failure;
    pid_t m_server = -1;
    QString m_display;
    QProcessEnvironment m_environment;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_rootWindow = 0;
    std::vector<std::unique_ptr<QProcess>> m_processes; // stopped in reverse order
    std::map<std::uint32_t, int> m_keyPresses; // by recorded window
};

} // namespace qv::e2e

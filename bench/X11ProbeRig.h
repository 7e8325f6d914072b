// The X11 probe against a private Xvfb server with one active window, for the benchmarks that sample a
// real X display. Header-only: each benchmark program that needs it includes it once.
#pragma once

#include "linux/X11PlatformProbe.h"

#include <QByteArray>
#include <QCoreApplication>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char** environ;

namespace bench {

// Xvfb on a free display (reported through -displayfd), no TCP; DISPLAY points at it while it runs.
// Stopped when destroyed.
class XvfbServer {
public:
    XvfbServer()
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        std::vector<std::string> args = { "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-noreset" };
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string number;
        pollfd readable { fds[0], POLLIN, 0 };
        while (spawned == 0 && number.find('\n') == std::string::npos && poll(&readable, 1, 10'000) > 0) {
            char buffer[16];
            const ssize_t got = read(fds[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            number.append(buffer, static_cast<std::size_t>(got));
        }
        close(fds[0]);
        if (spawned != 0) {
            m_pid = -1;
        } else if (number.find('\n') != std::string::npos) {
            number.erase(number.find('\n'));
            qputenv("DISPLAY", QByteArray::fromStdString(":" + number));
            m_ok = true;
        }
    }
    ~XvfbServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool ok() const { return m_ok; }

private:
    pid_t m_pid = -1;
    bool m_ok = false;
};

inline xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : 0;
    std::free(reply);
    return value;
}

// One active window with a typical browser title and this process's id.
inline void makeActiveWindow(xcb_connection_t* connection)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        XCB_COPY_FROM_PARENT, 0, nullptr);
    const QByteArray title = QByteArray("Inbox (3) \xE2\x80\x94 mail.example.org \xE2\x80\x94 Mozilla Firefox");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, internAtom(connection, "_NET_WM_NAME"),
        internAtom(connection, "UTF8_STRING"), 8, static_cast<std::uint32_t>(title.size()), title.constData());
    const auto pid = static_cast<std::uint32_t>(getpid());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, internAtom(connection, "_NET_WM_PID"),
        XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, internAtom(connection, "_NET_ACTIVE_WINDOW"),
        XCB_ATOM_WINDOW, 32, 1, &window);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// The probe as the tick takes it: a Qt application, the private server, its one window and the probe.
// probe is null when Xvfb did not start.
struct X11ProbeRig {
    X11ProbeRig()
    {
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = { name, nullptr };
        app = std::make_unique<QCoreApplication>(argc, argv);
        // No session bus: the lock query is the fail-soft one, as on a desktop without a screen saver.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quintavel-bench-bus");
        if (!server.ok()) {
            return;
        }
        connection = xcb_connect(nullptr, nullptr);
        makeActiveWindow(connection);
        probe = std::make_unique<qv::X11PlatformProbe>();
    }
    ~X11ProbeRig()
    {
        probe.reset();
        if (connection != nullptr) {
            xcb_disconnect(connection);
        }
    }
    X11ProbeRig(const X11ProbeRig&) = delete;
    X11ProbeRig& operator=(const X11ProbeRig&) = delete;

    std::unique_ptr<QCoreApplication> app;
    XvfbServer server;
    xcb_connection_t* connection = nullptr;
    std::unique_ptr<qv::X11PlatformProbe> probe;
};

// The one rig of the program, made on first use.
inline X11ProbeRig& probeRig()
{
    static X11ProbeRig instance;
    return instance;
}

} // namespace bench

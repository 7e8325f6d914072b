#include "Desktop.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qv::e2e {

bool PollUntil(const std::function<bool()>& condition, int deadlineMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (condition()) {
            return true;
        }
        if (timer.elapsed() > deadlineMs) {
            return false;
        }
        QThread::msleep(50);
    }
}

namespace {

// A dummy screen wide enough for the three monitors side by side, shown whole by its one output (so
// that the pointer reaches every monitor).
const char* const kXorgConfig = R"(Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
    Modeline "4224x1080" 140.6 4224 4232 4264 4300 1080 1081 1084 1090
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "4224x1080"
        Virtual 4224 1080
    EndSubSection
EndSection
)";

} // namespace

Desktop::Desktop(Monitors monitors)
{
    for (const char* folder : { "home/.config", "home/.local/share", "home/.cache", "runtime" }) {
        QDir().mkpath(Path(QString::fromLatin1(folder)));
    }
    QFile::setPermissions(Path(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!StartServer(monitors)) {
        return;
    }
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("DISPLAY"), m_display);
    m_environment.insert(QStringLiteral("HOME"), Home());
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("home/.config")));
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), Path(QStringLiteral("home/.local/share")));
    m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), Path(QStringLiteral("home/.cache")));
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path(QStringLiteral("runtime")));
    // No session bus: the tray icon is embedded the X11 way, and the probe finds no screen saver.
    m_environment.insert(
        QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/quintavel-e2e"));
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_environment.remove(QStringLiteral("QNTV_SMOKE"));
    m_environment.remove(QStringLiteral("SESSION_MANAGER"));

    m_connection = xcb_connect(m_display.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(m_connection) != 0) {
        m_failure = QStringLiteral("cannot connect to ") + m_display;
        return;
    }
    m_rootWindow = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    if (monitors == Monitors::Three && !SetUpMonitors()) {
        m_failure = QStringLiteral("xrandr could not set up the monitors");
        return;
    }

    StartProcess(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") }, m_environment);
    const xcb_atom_t wmCheck = Atom("_NET_SUPPORTING_WM_CHECK");
    if (!PollUntil(
            [&] {
                xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection,
                    xcb_get_property(m_connection, 0, m_rootWindow, wmCheck, XCB_ATOM_WINDOW, 0, 1), nullptr);
                const bool set = reply != nullptr && xcb_get_property_value_length(reply) == 4;
                std::free(reply);
                return set;
            },
            10'000)) {
        m_failure = QStringLiteral("openbox did not start");
        return;
    }
    StartProcess(QStringLiteral("trayer"),
        { QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
            QStringLiteral("--widthtype"), QStringLiteral("pixel"), QStringLiteral("--width"), QStringLiteral("160"),
            QStringLiteral("--heighttype"), QStringLiteral("pixel"), QStringLiteral("--height"), QStringLiteral("32"),
            QStringLiteral("--SetDockType"), QStringLiteral("true") },
        m_environment);
    if (!PollUntil([&] { return TrayManager().has_value(); }, 10'000)) {
        m_failure = QStringLiteral("trayer did not take the tray");
    }
}

Desktop::~Desktop()
{
    for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it) {
        QProcess& process = **it;
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(10'000)) {
                process.kill();
                process.waitForFinished(5'000);
            }
        }
    }
    m_processes.clear();
    if (m_connection != nullptr) {
        xcb_disconnect(m_connection);
    }
    if (m_server > 0) {
        kill(m_server, SIGTERM);
        int status = 0;
        while (waitpid(m_server, &status, 0) < 0 && errno == EINTR) { }
    }
}

bool Desktop::StartServer(Monitors monitors)
{
    std::vector<std::string> arguments;
    if (monitors == Monitors::Three) {
        const QString config = Path(QStringLiteral("xorg/xorg.conf"));
        QDir().mkpath(Path(QStringLiteral("xorg")));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly) || file.write(kXorgConfig) < 0) {
            m_failure = QStringLiteral("cannot write the X server's configuration");
            return false;
        }
        file.close();
        // Its own configuration folder, so that no system-wide snippet joins in; no console switching.
        arguments = { "/usr/lib/xorg/Xorg", "-displayfd", "3", "-config", config.toStdString(), "-configdir",
            Path(QStringLiteral("xorg")).toStdString(), "-logfile", Path(QStringLiteral("xorg/xorg.log")).toStdString(),
            "-nolisten", "tcp", "-noreset", "-novtswitch", "-sharevts" };
    } else {
        arguments = { "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-noreset", "-screen", "0", "1280x800x24" };
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        m_failure = QStringLiteral("pipe failed");
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    // The server's own output is not wanted.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&m_server, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        m_server = -1;
        m_failure = QStringLiteral("the X server could not be started");
        return false;
    }
    std::string number;
    pollfd readable { fds[0], POLLIN, 0 };
    while (number.find('\n') == std::string::npos && poll(&readable, 1, 20'000) > 0) {
        char buffer[16];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        number.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        m_failure = QStringLiteral("the X server did not report its display");
        return false;
    }
    number.erase(number.find('\n'));
    m_display = QStringLiteral(":") + QString::fromStdString(number);
    return true;
}

bool Desktop::SetUpMonitors()
{
    // The first monitor sits on the output (and is the primary); the others on no output.
    return Xrandr({ QStringLiteral("--fb"), QStringLiteral("4224x1080") })
        && Xrandr({ QStringLiteral("--setmonitor"), QStringLiteral("LEFT"), QStringLiteral("1280/338x800/211+0+0"),
            QStringLiteral("DUMMY0") })
        && Xrandr({ QStringLiteral("--setmonitor"), QStringLiteral("MIDDLE"),
            QStringLiteral("1920/508x1080/286+1280+0"), QStringLiteral("none") })
        && Xrandr({ QStringLiteral("--setmonitor"), QStringLiteral("RIGHT"), QStringLiteral("1024/271x768/203+3200+0"),
            QStringLiteral("none") });
}

bool Desktop::Wmctrl(const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("wmctrl"), arguments);
    return process.waitForFinished(10'000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

std::vector<std::uint32_t> Desktop::Stacking() const
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection,
        xcb_get_property(m_connection, 0, m_rootWindow, Atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 0, 4096),
        nullptr);
    std::vector<std::uint32_t> windows;
    if (reply != nullptr) {
        const auto* begin = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        windows.assign(begin, begin + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return windows;
}

void Desktop::RecordKeys(std::uint32_t window)
{
    const std::uint32_t mask = XCB_EVENT_MASK_KEY_PRESS;
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
    m_keyPresses[window] += 0;
}

int Desktop::KeyPresses(std::uint32_t window)
{
    // A round trip first, so that every event the server sent before now has arrived.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        if ((event->response_type & 0x7F) == XCB_KEY_PRESS) {
            const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
            if (const auto it = m_keyPresses.find(press->event); it != m_keyPresses.end()) {
                ++it->second;
            }
        }
        std::free(event);
    }
    return m_keyPresses[window];
}

bool Desktop::Xrandr(const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("xrandr"), arguments);
    return process.waitForFinished(20'000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QProcess& Desktop::StartProcess(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(program, arguments);
    process->waitForStarted(10'000);
    m_processes.push_back(std::move(process));
    return *m_processes.back();
}

QProcess& Desktop::Start(const QStringList& arguments, const QStringList& extraEnvironment)
{
    QProcessEnvironment env = m_environment;
    for (const QString& pair : extraEnvironment) {
        env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    }
    return StartProcess(QStringLiteral(QV_PROGRAM), arguments, env);
}

QProcess& Desktop::StartHelper(const QString& program, const QStringList& arguments)
{
    return StartProcess(program, arguments, m_environment);
}

int Desktop::Run(const QStringList& arguments, int deadlineMs)
{
    QProcess& process = Start(arguments);
    return WaitForExit(process, deadlineMs).value_or(-1);
}

std::optional<int> Desktop::WaitForExit(QProcess& process, int deadlineMs)
{
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(deadlineMs)) {
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        return -100 - process.exitCode();
    }
    return process.exitCode();
}

QString Desktop::LogText(const QString& folder) const
{
    QFile file(QDir(folder).filePath(QStringLiteral("app.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList Desktop::LogEntries(const QString& folder) const
{
    QStringList entries;
    for (const QString& line : LogText(folder).split(QStringLiteral("\r\n"))) {
        if (line.size() > 20 && line.at(4) == u'-' && line.at(19) == u' ') {
            entries << line.mid(20);
        }
    }
    return entries;
}

QString Desktop::Xdotool(const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(10'000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QStringList Desktop::VisibleWindows(qint64 pid, const QString& namePattern) const
{
    const QString out = Xdotool({ QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
        QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), namePattern });
    return out.isEmpty() ? QStringList() : out.split(u'\n');
}

bool Desktop::IsFirstSize(const std::optional<QSize>& size)
{
    // The window fits itself into the monitor's room: the panel's strip and the window manager's frame
    // take some of the 800 pixels' height.
    return size && size->width() == 1120 && size->height() <= 780 && size->height() >= 700;
}

std::optional<QString> Desktop::WaitForMainWindow(const QProcess& program, int deadlineMs)
{
    const bool started
        = PollUntil([&] { return !LogEntries().filter(QRegularExpression(QStringLiteral("^INFO started"))).isEmpty(); },
            deadlineMs);
    QStringList windows;
    if (!started
        || !PollUntil(
            [&] {
                windows = VisibleWindows(program.processId(), QStringLiteral("^Quintavel$"));
                return !windows.isEmpty();
            },
            deadlineMs)) {
        return std::nullopt;
    }
    const QString main = windows.first();
    if (!PollUntil([&] { return IsFirstSize(WindowSize(main.toUInt())); }, deadlineMs)) {
        return std::nullopt;
    }
    Activate(main.toUInt());
    return main;
}

void Desktop::ClickAt(const QString& window, int x, int y) const
{
    Xdotool({ QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x), QString::number(y),
        QStringLiteral("click"), QStringLiteral("1") });
}

std::optional<QSize> Desktop::CoveringWindow(qint64 pid) const
{
    for (const QString& id : VisibleWindows(pid, QStringLiteral(".*"))) {
        const std::optional<QSize> size = WindowSize(id.toUInt());
        if (size && size->width() >= 1280 && size->height() >= 800) {
            return size;
        }
    }
    return std::nullopt;
}

xcb_atom_t Desktop::Atom(const char* name) const
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply != nullptr) {
        atom = reply->atom;
    }
    std::free(reply);
    return atom;
}

std::optional<std::uint32_t> Desktop::TrayManager() const
{
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        m_connection, xcb_get_selection_owner(m_connection, Atom("_NET_SYSTEM_TRAY_S0")), nullptr);
    xcb_window_t owner = XCB_WINDOW_NONE;
    if (reply != nullptr) {
        owner = reply->owner;
    }
    std::free(reply);
    if (owner == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    return owner;
}

std::optional<QRect> Desktop::TrayIcon(qint64 pid) const
{
    // Every window under the tray host's top-level windows; the icon is the one carrying the pid.
    const xcb_atom_t pidAtom = Atom("_NET_WM_PID");
    std::vector<xcb_window_t> pending { m_rootWindow };
    while (!pending.empty()) {
        const xcb_window_t window = pending.back();
        pending.pop_back();
        xcb_query_tree_reply_t* tree
            = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
        if (tree == nullptr) {
            continue;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            pending.push_back(children[i]);
        }
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (window == m_rootWindow || parent == m_rootWindow) {
            continue; // a top-level window is no embedded icon
        }
        xcb_get_property_reply_t* prop = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        const bool ours = prop != nullptr && xcb_get_property_value_length(prop) == 4
            && *static_cast<const std::uint32_t*>(xcb_get_property_value(prop)) == static_cast<std::uint32_t>(pid);
        std::free(prop);
        if (!ours) {
            continue;
        }
        xcb_get_window_attributes_reply_t* attributes
            = xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        const bool mapped = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        xcb_get_geometry_reply_t* geometry
            = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_rootWindow, 0, 0), nullptr);
        std::optional<QRect> rect;
        if (mapped && geometry != nullptr && at != nullptr && geometry->width > 1) {
            rect = QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
        }
        std::free(geometry);
        std::free(at);
        if (rect) {
            return rect;
        }
    }
    return std::nullopt;
}

void Desktop::ChooseFromTrayMenu(qint64 pid, int upPresses)
{
    const std::optional<QRect> icon = TrayIcon(pid);
    if (!icon) {
        return;
    }
    Xdotool({ QStringLiteral("mousemove"), QString::number(icon->center().x()), QString::number(icon->center().y()) });
    const qsizetype before = VisibleWindows(pid, QStringLiteral(".*")).size();
    Xdotool({ QStringLiteral("click"), QStringLiteral("3") });
    // The menu grabs the keyboard once it shows; give it the keys then.
    PollUntil([&] { return VisibleWindows(pid, QStringLiteral(".*")).size() > before; }, 5'000);
    for (int i = 0; i < upPresses; ++i) {
        Xdotool({ QStringLiteral("key"), QStringLiteral("Up") });
    }
    Xdotool({ QStringLiteral("key"), QStringLiteral("Return") });
}

std::optional<QSize> Desktop::WindowSize(std::uint32_t window) const
{
    xcb_get_geometry_reply_t* geometry
        = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
    std::optional<QSize> size;
    if (geometry != nullptr) {
        size = QSize(geometry->width, geometry->height);
    }
    std::free(geometry);
    return size;
}

std::optional<QRect> Desktop::WindowGeometry(std::uint32_t window) const
{
    xcb_get_geometry_reply_t* geometry
        = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_rootWindow, 0, 0), nullptr);
    std::optional<QRect> rect;
    if (geometry != nullptr && at != nullptr) {
        rect = QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
    }
    std::free(geometry);
    std::free(at);
    return rect;
}

std::uint32_t Desktop::ActiveWindow() const
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection,
        xcb_get_property(m_connection, 0, m_rootWindow, Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr);
    std::uint32_t window = 0;
    if (reply != nullptr && xcb_get_property_value_length(reply) == 4) {
        window = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    }
    std::free(reply);
    return window;
}

QImage Desktop::Screenshot(const QRect& area) const
{
    xcb_get_image_reply_t* reply = xcb_get_image_reply(m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_rootWindow, static_cast<std::int16_t>(area.x()),
            static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
            static_cast<std::uint16_t>(area.height()), ~0U),
        nullptr);
    QImage image;
    // 24-bit depth comes as 32 bits a pixel, which is the layout of RGB32.
    if (reply != nullptr && reply->depth == 24
        && xcb_get_image_data_length(reply) == area.width() * area.height() * 4) {
        image = QImage(xcb_get_image_data(reply), area.width(), area.height(), area.width() * 4, QImage::Format_RGB32)
                    .copy();
    }
    std::free(reply);
    return image;
}

void Desktop::CloseWindow(std::uint32_t window) const
{
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom("WM_PROTOCOLS");
    event.data.data32[0] = Atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(m_connection);
}

std::uint32_t Desktop::MakeWindow(qint64 ownerPid, const QString& title)
{
    const xcb_window_t window = xcb_generate_id(m_connection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const std::uint32_t values[] = { screen->white_pixel };
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_rootWindow, 100, 100, 400, 300, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
    const auto pid = static_cast<std::uint32_t>(ownerPid);
    xcb_change_property(
        m_connection, XCB_PROP_MODE_REPLACE, window, Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    SetTitle(window, title);
    xcb_map_window(m_connection, window);
    xcb_flush(m_connection);
    return window;
}

void Desktop::SetTitle(std::uint32_t window, const QString& title)
{
    const QByteArray utf8 = title.toUtf8();
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), 8,
        static_cast<std::uint32_t>(utf8.size()), utf8.constData());
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
        static_cast<std::uint32_t>(utf8.size()), utf8.constData());
    xcb_flush(m_connection);
}

void Desktop::Activate(std::uint32_t window) const
{
    Xdotool({ QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window) });
}

} // namespace qv::e2e

#include "linux/X11PlatformProbe.h"

#include "linux/XcbConnection.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <xcb/screensaver.h>

namespace qv {

namespace {

// A screen saver that takes longer than this to answer counts as not locked.
constexpr int kScreenSaverTimeoutMs = 250;

// The executable's file name from /proc, or the kernel's short command name when the executable
// link cannot be read (another user's process); empty when the process does not exist.
QString readProcessName(std::int32_t processId)
{
    const QString folder = QStringLiteral("/proc/") + QString::number(processId);
    QString target = QFile::symLinkTarget(folder + QStringLiteral("/exe"));
    if (!target.isEmpty()) {
        // A replaced or removed executable keeps its old path with this mark.
        static const QString deleted = QStringLiteral(" (deleted)");
        if (target.endsWith(deleted)) {
            target.chop(deleted.size());
        }
        const QString name = QFileInfo(target).fileName();
        if (!name.isEmpty()) {
            return name;
        }
    }
    QFile comm(folder + QStringLiteral("/comm"));
    if (comm.open(QIODevice::ReadOnly)) {
        const QString name = QString::fromUtf8(comm.readAll()).trimmed();
        if (!name.isEmpty()) {
            return name;
        }
    }
    return QString();
}

} // namespace

X11PlatformProbe::X11PlatformProbe()
    : m_connection(std::make_unique<XcbConnection>())
{
    if (m_connection->ok()) {
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(m_connection->get(), &xcb_screensaver_id);
        m_hasScreenSaverExtension = extension != nullptr && extension->present != 0;
    }
}

X11PlatformProbe::~X11PlatformProbe() = default;

std::optional<ForegroundInfo> X11PlatformProbe::GetForeground()
{
    const std::optional<xcb_window_t> window = m_connection->activeWindow();
    if (!window) {
        return std::nullopt;
    }
    const auto pidCookie = m_connection->requestProperty(*window, m_connection->atoms().NetWmPid, 1);
    QString title = m_connection->readTitle(*window);
    const std::optional<std::uint32_t> pid = m_connection->takeCardinal(pidCookie);
    const auto processId = static_cast<std::int32_t>(pid.value_or(0));
    return ForegroundInfo { .WindowId = static_cast<std::int64_t>(*window),
        .ProcessId = processId,
        .App = ProcessName(processId),
        .Title = std::move(title) };
}

TimeSpan X11PlatformProbe::GetInputIdleTime()
{
    if (!m_hasScreenSaverExtension || !m_connection->ok()) {
        return TimeSpan::zero();
    }
    xcb_connection_t* connection = m_connection->get();
    xcb_screensaver_query_info_reply_t* reply = xcb_screensaver_query_info_reply(
        connection, xcb_screensaver_query_info(connection, m_connection->root()), nullptr);
    if (reply == nullptr) {
        return TimeSpan::zero();
    }
    const std::chrono::milliseconds idle(reply->ms_since_user_input);
    std::free(reply);
    return idle;
}

bool X11PlatformProbe::IsSessionLocked()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    const QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
        QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("org.freedesktop.ScreenSaver"),
        QStringLiteral("GetActive"));
    const QDBusMessage reply = bus.call(call, QDBus::Block, kScreenSaverTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return false;
    }
    return reply.arguments().constFirst().toBool();
}

QString X11PlatformProbe::ProcessName(std::int32_t processId)
{
    if (processId <= 0) {
        return QStringLiteral("unknown");
    }
    const auto now = std::chrono::system_clock::now();
    {
        const std::lock_guard lock(m_cacheMutex);
        const auto found = m_names.find(processId);
        if (found != m_names.end() && now - found->second.ReadAt < kCacheLifetime) {
            return found->second.Name;
        }
    }
    // Read outside the lock; two threads may read the same id at once and the later store wins.
    QString name = readProcessName(processId);
    if (name.isEmpty()) {
        name = QStringLiteral("unknown");
    }
    const std::lock_guard lock(m_cacheMutex);
    if (m_names.size() > kCacheLimit) {
        m_names.clear();
    }
    m_names.insert_or_assign(processId, CachedName { name, now });
    return name;
}

std::size_t X11PlatformProbe::CachedProcessCount() const
{
    const std::lock_guard lock(m_cacheMutex);
    return m_names.size();
}

} // namespace qv

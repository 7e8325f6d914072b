#include "SingleInstance.h"

#include "common/Log.h"
#include "storage/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace qv {

namespace {

// The socket address of a path, or none when the path does not fit in one.
std::optional<sockaddr_un> AddressOf(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || static_cast<std::size_t>(encoded.size()) >= sizeof(address.sun_path)) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, encoded.constData(), static_cast<std::size_t>(encoded.size()));
    return address;
}

QString ErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString SingleInstance::NameFor(bool usesScratchDatabase)
{
    return QString::fromLatin1(usesScratchDatabase ? kSimName : kName);
}

QString SingleInstance::Folder()
{
    // Qt makes the runtime folder (or its stand-in when XDG_RUNTIME_DIR is unset) owned by the user
    // and 0700; making it private here as well keeps the lock and socket out of other users' reach.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir(AppFolders::TempFolder()).filePath(QStringLiteral("Quintavel-run"));
    }
    AppFolders::RequirePrivateFolder(folder);
    return folder;
}

SingleInstance::SingleInstance(const QString& name, int timeoutMs)
    : m_name(name)
{
    QString folder;
    try {
        folder = Folder();
    } catch (const std::exception& error) {
        Log::Error(QStringLiteral("single-instance lock refused"), error);
        return;
    }
    m_lock = std::make_unique<QLockFile>(QDir(folder).filePath(name + QStringLiteral(".lock")));
    // A lock file is never stale while its copy runs; a dead copy's lock is taken over by process id.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(timeoutMs)) {
        m_outcome = Outcome::Owned;
        return;
    }
    if (m_lock->error() == QLockFile::LockFailedError) {
        m_outcome = Outcome::HeldByOther;
        return;
    }
    m_outcome = Outcome::Refused;
    Log::Error(QStringLiteral("single-instance lock refused: ") + m_lock->fileName());
    m_lock.reset();
}

SingleInstance::~SingleInstance()
{
    Release();
}

void SingleInstance::Release()
{
    StopListening();
    if (m_lock && m_outcome == Outcome::Owned) {
        m_lock->unlock();
    }
    m_lock.reset();
}

void SingleInstance::StopListening()
{
    if (m_listener < 0) {
        return;
    }
    m_notifier.reset();
    ::close(m_listener);
    m_listener = -1;
    ::unlink(QFile::encodeName(m_socketPath).constData());
}

bool SingleInstance::ListenForShowRequests()
{
    if (!owned() || m_listener >= 0) {
        return m_listener >= 0;
    }
    const QString path = QDir(Folder()).filePath(m_name + QStringLiteral(".Show"));
    const std::optional<sockaddr_un> address = AddressOf(path);
    if (!address) {
        Log::Error(QStringLiteral("listening for show requests failed: the socket path is too long: ") + path);
        return false;
    }
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0) {
        Log::Error(QStringLiteral("listening for show requests failed: ") + ErrorText(errno));
        return false;
    }
    // Holding the lock, a socket file left behind is a dead copy's.
    ::unlink(address->sun_path);
    // The folder is the user's alone (0700); the socket itself is made user-only as well.
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un)) != 0
        || ::chmod(address->sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(listener, 8) != 0) {
        const int error = errno;
        ::close(listener);
        ::unlink(address->sun_path);
        Log::Error(QStringLiteral("listening for show requests failed: ") + ErrorText(error));
        return false;
    }
    m_listener = listener;
    m_socketPath = path;
    m_notifier = std::make_unique<QSocketNotifier>(listener, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { AcceptShowRequests(); });
    return true;
}

void SingleInstance::AcceptShowRequests()
{
    for (;;) {
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0) {
            if (errno == EINTR) {
                continue;
            }
            return; // none left waiting (or a failed one, which is dropped)
        }
        // A bare request: nothing is read. Only a process of this user counts.
        ucred peer {};
        socklen_t size = sizeof(peer);
        const bool sameUser
            = ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
        ::close(connection);
        if (sameUser) {
            emit showRequested();
        }
    }
}

void SingleInstance::AskRunningCopyToShow(const QString& name, int timeoutMs)
{
    QString folder;
    try {
        folder = Folder();
    } catch (const std::exception&) {
        return;
    }
    const std::optional<sockaddr_un> address = AddressOf(QDir(folder).filePath(name + QStringLiteral(".Show")));
    if (!address) {
        return;
    }
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0) {
        return;
    }
    // A connect that waits for room in the listener's queue waits at most the send timeout.
    timeval timeout {};
    timeout.tv_sec = timeoutMs / 1000;
    timeout.tv_usec = static_cast<suseconds_t>(timeoutMs % 1000) * 1000;
    ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
    int result = 0;
    do {
        result = ::connect(connection, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un));
    } while (result != 0 && errno == EINTR);
    ::close(connection);
}

} // namespace qv

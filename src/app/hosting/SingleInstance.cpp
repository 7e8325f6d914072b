#include "SingleInstance.h"

#include "common/Log.h"
#include "storage/AppFolders.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace qv {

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
    if (m_server != nullptr) {
        m_server->close();
    }
    if (m_lock && m_outcome == Outcome::Owned) {
        m_lock->unlock();
    }
    m_lock.reset();
}

bool SingleInstance::ListenForShowRequests()
{
    if (!owned() || m_server != nullptr) {
        return m_server != nullptr;
    }
    const QString path = QDir(Folder()).filePath(m_name + QStringLiteral(".Show"));
    // Holding the lock, a socket file left behind is a dead copy's.
    QLocalServer::removeServer(path);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        Log::Error(QStringLiteral("listening for show requests failed: ") + server->errorString());
        delete server;
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, [this, server] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            // A bare request: nothing is read.
            socket->abort();
            socket->deleteLater();
            emit showRequested();
        }
    });
    m_server = server;
    return true;
}

void SingleInstance::AskRunningCopyToShow(const QString& name, int timeoutMs)
{
    QString folder;
    try {
        folder = Folder();
    } catch (const std::exception&) {
        return;
    }
    QLocalSocket socket;
    socket.connectToServer(QDir(folder).filePath(name + QStringLiteral(".Show")));
    if (socket.waitForConnected(timeoutMs)) {
        socket.disconnectFromServer();
    }
}

} // namespace qv

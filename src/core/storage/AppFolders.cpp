#include "storage/AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <mutex>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qv {

namespace {
std::mutex g_rootsMutex; // guards g_roots
AppFolders::Roots g_roots;

AppFolders::Roots roots()
{
    std::lock_guard lock(g_rootsMutex);
    return g_roots;
}

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}
} // namespace

QString AppFolders::ProgramFolder()
{
    if (const QString overridden = roots().Program; !overridden.isEmpty()) {
        return overridden;
    }
#ifdef Q_OS_LINUX
    // Works before (and without) an application object.
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (!exe.isEmpty()) {
        return QFileInfo(exe).absolutePath();
    }
#endif
    return QCoreApplication::applicationDirPath();
}

QString AppFolders::RoamingFolder()
{
    if (const QString overridden = roots().Roaming; !overridden.isEmpty()) {
        return overridden;
    }
#ifdef Q_OS_WIN
    if (const QString appData = qEnvironmentVariable("APPDATA"); !appData.isEmpty()) {
        return QDir::fromNativeSeparators(appData);
    }
#endif
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString AppFolders::TempFolder()
{
    if (const QString overridden = roots().Temp; !overridden.isEmpty()) {
        return overridden;
    }
#ifdef Q_OS_WIN
    return QDir::tempPath(); // per user on Windows
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
#endif
}

QString AppFolders::AppDataFolder()
{
    return QDir(RoamingFolder()).filePath(QStringLiteral("Quintavel"));
}

QString AppFolders::ScratchDbPath()
{
    const QString folder = QDir(TempFolder()).filePath(QStringLiteral("Quintavel-sim"));
    RequirePrivateFolder(folder);
    return QDir(folder).filePath(QStringLiteral("data.db"));
}

void AppFolders::SetRootsForTesting(const Roots& newRoots)
{
    std::lock_guard lock(g_rootsMutex);
    g_roots = newRoots;
}

void AppFolders::ClearRootsForTesting()
{
    std::lock_guard lock(g_rootsMutex);
    g_roots = Roots();
}

void AppFolders::CreatePrivateFolder(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
#ifdef Q_OS_UNIX
    // mkdir each missing level ourselves: QDir::mkpath would use the umask's permissions.
    QString prefix;
    const QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        prefix += QLatin1Char('/') + part;
        const QByteArray native = QFile::encodeName(prefix);
        if (::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST) {
            fail(QStringLiteral("cannot create folder ") + prefix + QStringLiteral(": ")
                + QString::fromLocal8Bit(std::strerror(errno)));
        }
    }
    if (!QFileInfo(absolute).isDir()) {
        fail(QStringLiteral("not a folder: ") + absolute);
    }
#else
    if (!QDir().mkpath(absolute)) {
        fail(QStringLiteral("cannot create folder ") + absolute);
    }
#endif
}

void AppFolders::RequirePrivateFolder(const QString& path)
{
    CreatePrivateFolder(QFileInfo(path).absolutePath());
#ifdef Q_OS_UNIX
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QByteArray native = QFile::encodeName(absolute);
    if (::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        fail(QStringLiteral("cannot create folder ") + absolute + QStringLiteral(": ")
            + QString::fromLocal8Bit(std::strerror(errno)));
    }
    // Checked on the opened folder itself, so a link swapped in between cannot be followed.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        fail(QStringLiteral("refusing folder ") + absolute + QStringLiteral(": not a plain folder"));
    }
    struct stat info { };
    const bool statOk = ::fstat(fd, &info) == 0;
    const bool ours = statOk && info.st_uid == ::geteuid();
    const bool privateNow = ours && ((info.st_mode & 07777) == S_IRWXU || ::fchmod(fd, S_IRWXU) == 0);
    ::close(fd);
    if (!ours) {
        fail(QStringLiteral("refusing folder ") + absolute + QStringLiteral(": owned by another user"));
    }
    if (!privateNow) {
        fail(QStringLiteral("cannot make folder private: ") + absolute);
    }
#else
    CreatePrivateFolder(path);
#endif
}

} // namespace qv

#include "linux/FolderAccess.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace qv {

namespace {

void addOwnerRights(const QString& path, mode_t rights)
{
    struct stat status { };
    const QByteArray native = QFile::encodeName(path);
    if (lstat(native.constData(), &status) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot read " + path.toStdString());
    }
    if (S_ISLNK(status.st_mode)) {
        return; // a link's own mode means nothing; its target is not ours to change
    }
    if ((status.st_mode & rights) != rights && chmod(native.constData(), (status.st_mode & 07777) | rights) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot change the rights of " + path.toStdString());
    }
}

// Gives the folder to the account with owner rights, working on the opened folder itself so that a
// link put in its place is never followed. Only a folder of the account or of root is taken: root's
// is what an elevated step made or found beside the program; another account's is not ours to give.
void HandOver(const QString& folder, uid_t uid, gid_t gid)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot open " + folder.toStdString() + " as a folder");
    }
    const auto fail = [fd, &folder](int error, const std::string& what) {
        ::close(fd);
        throw std::system_error(error, std::generic_category(), what + folder.toStdString());
    };
    struct stat status { };
    if (::fstat(fd, &status) != 0) {
        fail(errno, "cannot read ");
    }
    if (status.st_uid != uid) {
        if (status.st_uid != 0) {
            fail(EPERM, "refusing a folder of another account: ");
        }
        if (::fchown(fd, uid, gid) != 0) {
            fail(errno, "cannot give the user ");
        }
    }
    const mode_t rights = S_IRUSR | S_IWUSR | S_IXUSR;
    if ((status.st_mode & rights) != rights && ::fchmod(fd, (status.st_mode & 07777) | rights) != 0) {
        fail(errno, "cannot change the rights of ");
    }
    ::close(fd);
}

} // namespace

QString FolderAccess::CurrentUserId()
{
    return QString::number(geteuid());
}

void FolderAccess::GrantModify(const QString& folder, const QString& userId)
{
    bool parsed = false;
    const uint uid = userId.toUInt(&parsed, 10);
    if (!parsed || userId.trimmed() != userId || userId.startsWith(u'+')) {
        throw std::invalid_argument(userId.toStdString() + " is not a user id.");
    }
    passwd entry {};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(static_cast<uid_t>(uid), &entry, buffer, sizeof buffer, &found) != 0 || found == nullptr) {
        throw std::invalid_argument(userId.toStdString() + " is not a user account.");
    }

    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QByteArray native = QFile::encodeName(absolute);
    if (!QDir().mkpath(QFileInfo(absolute).absolutePath())) {
        throw std::system_error(EACCES, std::generic_category(), "cannot create " + folder.toStdString());
    }
    // Made user-only, as every data folder; a folder made here and not handed over is removed again.
    const bool made = ::mkdir(native.constData(), S_IRWXU) == 0;
    if (!made && errno != EEXIST) {
        throw std::system_error(errno, std::generic_category(), "cannot create " + folder.toStdString());
    }
    try {
        HandOver(absolute, static_cast<uid_t>(uid), entry.pw_gid);
    } catch (...) {
        if (made) {
            ::rmdir(native.constData());
        }
        throw;
    }
    QDirIterator items(
        absolute, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (items.hasNext()) {
        const QFileInfo item(items.next());
        if (item.isSymLink() || item.ownerId() != uid) {
            continue;
        }
        addOwnerRights(item.filePath(), item.isDir() ? (S_IRUSR | S_IWUSR | S_IXUSR) : (S_IRUSR | S_IWUSR));
    }
}

} // namespace qv

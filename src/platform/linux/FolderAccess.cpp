#include "linux/FolderAccess.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <cerrno>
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

} // namespace

QString FolderAccess::CurrentUserSid()
{
    return QString::number(geteuid());
}

void FolderAccess::GrantModify(const QString& folder, const QString& sid)
{
    bool parsed = false;
    const uint uid = sid.toUInt(&parsed, 10);
    if (!parsed || sid.trimmed() != sid || sid.startsWith(u'+')) {
        throw std::invalid_argument("sid: " + sid.toStdString() + " is not a user id.");
    }
    passwd entry {};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(static_cast<uid_t>(uid), &entry, buffer, sizeof buffer, &found) != 0 || found == nullptr) {
        throw std::invalid_argument(sid.toStdString() + " is not a user account.");
    }

    if (!QDir().mkpath(folder)) {
        throw std::system_error(EACCES, std::generic_category(), "cannot create " + folder.toStdString());
    }
    struct stat status { };
    if (stat(QFile::encodeName(folder).constData(), &status) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot read " + folder.toStdString());
    }
    if (status.st_uid != static_cast<uid_t>(uid)) {
        throw std::system_error(
            EPERM, std::generic_category(), folder.toStdString() + " is not owned by " + sid.toStdString());
    }
    addOwnerRights(folder, S_IRUSR | S_IWUSR | S_IXUSR);
    QDirIterator items(
        folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (items.hasNext()) {
        const QFileInfo item(items.next());
        if (item.isSymLink() || item.ownerId() != uid) {
            continue;
        }
        addOwnerRights(item.filePath(), item.isDir() ? (S_IRUSR | S_IWUSR | S_IXUSR) : (S_IRUSR | S_IWUSR));
    }
}

} // namespace qv

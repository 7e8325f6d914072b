#include "common/Log.h"

#include "common/ExceptionText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <mutex>

namespace qv {

namespace {

struct LogState {
    std::mutex mutex; // guards path and every whole write (folder, size check, deletion, append)
    QString path;
};

LogState& state()
{
    static LogState instance;
    return instance;
}

// Creates the folder and any missing parents, readable by the owner only (the log lives among the
// user's private data). Failures show up when the file is opened.
void ensureFolder(const QString& folder)
{
    QStringList missing;
    QString current = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo::exists(current)) {
        missing.prepend(current);
        const QString parent = QFileInfo(current).absolutePath();
        if (parent == current) {
            break;
        }
        current = parent;
    }
    constexpr QFile::Permissions kPrivate = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const QString& path : missing) {
        if (!QDir().mkdir(path, kPrivate)) {
            return;
        }
    }
}

QString withCrLf(const QString& text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    normalised.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return normalised;
}

} // namespace

void Log::WriteTo(const QString& path)
{
    try {
        LogState& log = state();
        const std::lock_guard lock(log.mutex);
        log.path = path;
    } catch (...) {
        // Only a failure to take the lock can land here; logging stays as it was.
    }
}

void Log::Write(const QString& level, const QString& message) noexcept
{
    try {
        LogState& log = state();
        const std::lock_guard lock(log.mutex);
        if (log.path.isEmpty()) {
            return;
        }
        const QByteArray entry = (QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
            + QLatin1Char(' ') + level + QLatin1Char(' ') + withCrLf(message) + QStringLiteral("\r\n"))
                                     .toUtf8();

        const QFileInfo info(log.path);
        ensureFolder(info.absolutePath());
        if (info.exists() && info.isFile() && info.size() > kMaxBytes) {
            QFile::remove(log.path);
        }
        QFile file(log.path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append, QFile::ReadOwner | QFile::WriteOwner)) {
            return;
        }
        file.write(entry);
        file.close();
    } catch (...) {
        // Logging never throws to its caller; the entry is lost.
    }
}

void Log::Info(const QString& message) noexcept
{
    Write(QStringLiteral("INFO"), message);
}

void Log::Error(const QString& message) noexcept
{
    Write(QStringLiteral("ERROR"), message);
}

void Log::Error(const QString& message, const std::exception& error) noexcept
{
    try {
        Write(QStringLiteral("ERROR"), message + QStringLiteral(": ") + ExceptionText::Of(error));
    } catch (...) {
        Write(QStringLiteral("ERROR"), message);
    }
}

void Log::Error(const QString& message, const std::exception_ptr& error) noexcept
{
    if (!error) {
        Error(message);
        return;
    }
    try {
        Write(QStringLiteral("ERROR"), message + QStringLiteral(": ") + ExceptionText::Of(error));
    } catch (...) {
        Write(QStringLiteral("ERROR"), message);
    }
}

} // namespace qv

#include "DataWriteProblem.h"

#include "storage/SqliteError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

namespace qv {

namespace {

constexpr int kSqliteFull = 13;

bool IsFullDiskError(const std::exception_ptr& error)
{
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const SqliteError& sqlite) {
        return sqlite.Code() == kSqliteFull;
    } catch (...) {
    }
    return false;
}

// Whether a new file can be made and written in the folder; the file is removed again.
bool FolderTakesAFile(const QString& folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-check-XXXXXX")));
    return probe.open() && probe.write(QByteArray(512, '\0')) == 512 && probe.flush();
}

QString StartAgain()
{
    return QStringLiteral(", then start Quintavel again. Until then Quintavel is not running and your limits are "
                          "not enforced.");
}

} // namespace

DataWriteProblem::DataWriteProblem(QString path, QString why, QString whatToDo)
    : std::runtime_error(QString(path + QStringLiteral(": ") + why).toStdString())
    , m_path(std::move(path))
    , m_why(std::move(why))
    , m_whatToDo(std::move(whatToDo))
{
}

QString DataWriteProblem::Text() const
{
    return QStringLiteral("Quintavel cannot save your data in\n") + m_path + QStringLiteral("\n\n") + m_why
        + QStringLiteral("\n\n") + m_whatToDo;
}

std::optional<DataWriteProblem> DataWriteProblem::Diagnose(const QString& dbPath, const std::exception_ptr& error)
{
    const QString file = QFileInfo(dbPath).absoluteFilePath();
    const QString folder = QFileInfo(file).absolutePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        return DataWriteProblem(folder, QStringLiteral("The data folder does not exist and cannot be made."),
            QStringLiteral("Make the folder, or allow your user to make it in its parent folder") + StartAgain());
    }
    const QStorageInfo disk(folder);
    if (IsFullDiskError(error) || (disk.isValid() && disk.bytesAvailable() < kMinFreeBytes)) {
        return DataWriteProblem(file, QStringLiteral("The disk that holds it is full."),
            QStringLiteral("Free some space on that disk") + StartAgain());
    }
    if (QFile::exists(file)) {
        QFile data(file);
        if (!data.open(QIODevice::ReadWrite)) {
            return DataWriteProblem(file,
                QStringLiteral("The data file is read-only for your user (") + data.errorString()
                    + QStringLiteral(")."),
                QStringLiteral("Allow your user to write the file, for example with: chmod u+w \"") + file
                    + QLatin1Char('"') + StartAgain());
        }
    }
    if (!FolderTakesAFile(folder)) {
        // The database keeps its log and shared-memory files beside the data file.
        return DataWriteProblem(folder, QStringLiteral("Your user may not write in the data folder."),
            QStringLiteral("Allow your user to write in the folder, for example with: chmod u+w \"") + folder
                + QLatin1Char('"') + StartAgain());
    }
    return std::nullopt;
}

} // namespace qv

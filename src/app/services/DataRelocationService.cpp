#include "DataRelocationService.h"

#include "linux/FolderAccess.h"
#include "storage/AppDatabase.h"
#include "storage/AppFolders.h"
#include "storage/SqliteConnectionFactory.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QUuid>

namespace qv {

namespace {

QString Normalised(const QString& path)
{
    QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (full.size() > 1 && full.endsWith(u'/')) {
        full.chop(1);
    }
    return full;
}

} // namespace

DataRelocationService::DataRelocationService(AppDatabase& database, bool movesAllowed, Effects effects)
    : m_database(database)
    , m_movesAllowed(movesAllowed)
    , m_effects(std::move(effects))
{
    if (!m_effects.StartDetached) {
        m_effects.StartDetached
            = [](const QString& program, const QStringList& args) { return QProcess::startDetached(program, args); };
    }
    if (!m_effects.RunAndWait) {
        m_effects.RunAndWait = [](const QString& program, const QStringList& args, int timeoutMs) {
            QProcess process;
            process.start(program, args);
            if (!process.waitForStarted(timeoutMs)) {
                return false;
            }
            process.waitForFinished(timeoutMs);
            // pkexec answers 126 when the user dismissed the prompt and 127 when not authorised.
            return !(process.exitStatus() == QProcess::NormalExit
                && (process.exitCode() == 126 || process.exitCode() == 127));
        };
    }
    if (!m_effects.OpenFolder) {
        m_effects.OpenFolder = [](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    }
    if (!m_effects.RequestShutdown) {
        m_effects.RequestShutdown
            = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
    }
    if (m_effects.ExecutablePath.isEmpty()) {
        m_effects.ExecutablePath = QCoreApplication::applicationFilePath();
    }
}

bool DataRelocationService::SameDir(const QString& a, const QString& b)
{
    return Normalised(a).compare(Normalised(b), Qt::CaseInsensitive) == 0;
}

QString DataRelocationService::CurrentDataFolder() const
{
    return QFileInfo(m_database.Connections().DbPath()).absolutePath();
}

bool DataRelocationService::IsPortable() const
{
    return m_movesAllowed && !SameDir(CurrentDataFolder(), AppFolders::AppDataFolder());
}

void DataRelocationService::OpenDataFolder()
{
    m_effects.OpenFolder(CurrentDataFolder());
}

bool DataRelocationService::CanMove(const Report& report) const
{
    if (!m_movesAllowed) {
        report(QStringLiteral("A simulation or replay keeps its data where it is."));
        return false;
    }
    return true;
}

bool DataRelocationService::CanWriteTo(const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        return false;
    }
    const QString probe = QDir(folder).filePath(
        QStringLiteral(".vrbn-write-test-") + QUuid::createUuid().toString(QUuid::Id128).toLower());
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return false;
    }
    file.close();
    return QFile::remove(probe);
}

bool DataRelocationService::OpenToUserElevated(const QString& folder, const Report& report)
{
    const QStringList args { m_effects.ExecutablePath, QStringLiteral("--grant-data-access"), folder,
        FolderAccess::CurrentUserSid() };
    if (!m_effects.RunAndWait(QStringLiteral("pkexec"), args, kElevatedWaitMs)) {
        report(QStringLiteral("Move cancelled."));
        return false;
    }
    if (CanWriteTo(folder)) {
        return true;
    }
    report(QStringLiteral("Couldn't make the app's folder writable. Nothing was moved."));
    return false;
}

void DataRelocationService::HandOff(const QString& folder, const Report& report)
{
    report(QStringLiteral("Moving data and restarting…"));
    m_effects.StartDetached(m_effects.ExecutablePath, { QStringLiteral("--set-data-dir"), folder });
    m_effects.RequestShutdown();
}

void DataRelocationService::MoveToAppFolder(const Report& report)
{
    if (!CanMove(report)) {
        return;
    }
    const QString target = QFileInfo(SqliteConnectionFactory::PortableDbPath()).absolutePath();
    if (CanWriteTo(target) || OpenToUserElevated(target, report)) {
        HandOff(target, report);
    }
}

void DataRelocationService::MoveToDefault(const Report& report)
{
    if (CanMove(report)) {
        HandOff(AppFolders::AppDataFolder(), report);
    }
}

} // namespace qv

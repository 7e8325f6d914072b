#include "DataRelocationService.h"

#include "common/Log.h"
#include "linux/FolderAccess.h"
#include "services/LastResort.h"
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

void DataRelocationService::StartProcess(const QString& program, const QStringList& args, Finished finished)
{
    // Owned by the application, so that one still running at exit is ended with it.
    auto* process = new QProcess(QCoreApplication::instance());
    QObject::connect(process, &QProcess::finished, process, [process, finished](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        // pkexec answers 126 when the user dismissed the prompt and 127 when not authorised.
        const ProcessEnd end = status == QProcess::CrashExit ? ProcessEnd::Crashed
            : code == 126 || code == 127                     ? ProcessEnd::Declined
                                                             : ProcessEnd::Exited;
        LastResort::RunUiJob([&] { finished(end); });
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, finished](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            process->deleteLater();
            LastResort::RunUiJob([&] { finished(ProcessEnd::NotStarted); });
        }
    });
    process->start(program, args);
}

DataRelocationService::DataRelocationService(AppDatabase& database, bool movesAllowed, Effects effects)
    : m_database(database)
    , m_movesAllowed(movesAllowed)
    , m_effects(std::move(effects))
{
    if (!m_effects.StartDetached) {
        m_effects.StartDetached
            = [](const QString& program, const QStringList& args) { return QProcess::startDetached(program, args); };
    }
    if (!m_effects.Start) {
        m_effects.Start = &DataRelocationService::StartProcess;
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

void DataRelocationService::OpenToUserElevated(
    const QString& folder, const Report& report, std::function<void()> writable)
{
    if (m_elevating) {
        return; // the prompt of the first ask is still up
    }
    m_elevating = true;
    const QStringList args { m_effects.ExecutablePath, QStringLiteral("--grant-data-access"), folder,
        FolderAccess::CurrentUserId() };
    const std::weak_ptr<int> alive = m_alive;
    m_effects.Start(
        QStringLiteral("pkexec"), args, [this, alive, folder, report, writable = std::move(writable)](ProcessEnd end) {
            if (alive.expired()) {
                return;
            }
            m_elevating = false;
            if (end == ProcessEnd::Declined) {
                report(QStringLiteral("Move cancelled."));
                return;
            }
            if (end == ProcessEnd::NotStarted) {
                Log::Error(QStringLiteral("starting the elevated step failed"));
            }
            if (end != ProcessEnd::NotStarted && CanWriteTo(folder)) {
                writable();
                return;
            }
            report(QStringLiteral("Couldn't make the app's folder writable. Nothing was moved."));
        });
}

void DataRelocationService::HandOff(const QString& folder, const Report& report)
{
    if (!m_effects.StartDetached(m_effects.ExecutablePath, { QStringLiteral("--set-data-dir"), folder })) {
        Log::Error(QStringLiteral("starting the data mover failed"));
        report(QString::fromUtf8(kNotStarted));
        return;
    }
    report(QStringLiteral("Moving data and restarting…"));
    m_effects.RequestShutdown();
}

void DataRelocationService::MoveToAppFolder(const Report& report)
{
    if (!CanMove(report)) {
        return;
    }
    const QString target = QFileInfo(SqliteConnectionFactory::PortableDbPath()).absolutePath();
    if (CanWriteTo(target)) {
        HandOff(target, report);
        return;
    }
    OpenToUserElevated(target, report, [this, target, report] { HandOff(target, report); });
}

void DataRelocationService::MoveToDefault(const Report& report)
{
    if (CanMove(report)) {
        HandOff(AppFolders::AppDataFolder(), report);
    }
}

} // namespace qv

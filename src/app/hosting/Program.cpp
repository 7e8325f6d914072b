#include "Program.h"

#include "App.h"
#include "AuditRunner.h"
#include "DataWriteProblem.h"
#include "SignalWatch.h"
#include "SingleInstance.h"
#include "StartAgain.h"
#include "common/HeapSettings.h"
#include "common/Log.h"
#include "common/SystemClock.h"
#include "linux/FolderAccess.h"
#include "services/DataRelocationService.h"
#include "services/LastResort.h"
#include "storage/AppDatabase.h"
#include "storage/AppFolders.h"
#include "storage/SqliteConnectionFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTextStream>
#include <optional>

namespace qv {

namespace {

// How long a copy started again waits for the single-instance lock of the one that lost its display:
// that one holds it until its exit handlers are done, which a leak check at exit can stretch to seconds.
constexpr int kStartAgainWaitMs = 20000;

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
    }
    return args;
}

QString PortableFolder()
{
    return QFileInfo(SqliteConnectionFactory::PortableDbPath()).absolutePath();
}

QString OrdinaryDbPath()
{
    return SqliteConnectionFactory::ResolveDbPath(
        AppFolders::ProgramFolder(), SqliteConnectionFactory::ReadPointerDir());
}

} // namespace

CommandLineOptions& Program::Options()
{
    static CommandLineOptions options = CommandLineOptions::Parse({});
    return options;
}

QString Program::LogPath(const CommandLineOptions& options)
{
    const QString db = options.UsesScratchDatabase() ? AppFolders::ScratchDbPath() : OrdinaryDbPath();
    return QDir(QFileInfo(db).absolutePath()).filePath(QString::fromLatin1(Log::kFileName));
}

void Program::OpenDataFolderToUser(const QString& folder, const QString& userId)
{
    if (!DataRelocationService::SameDir(folder, PortableFolder())) {
        Log::Info(
            QStringLiteral("refused to open ") + folder + QStringLiteral(" to the user: not the app's data folder"));
        return;
    }
    try {
        FolderAccess::GrantModify(PortableFolder(), userId);
    } catch (...) {
        Log::Error(QStringLiteral("opening the data folder to the user failed"), std::current_exception());
    }
}

bool Program::MoveDataFiles(const QString& folder)
{
    try {
        if (!SqliteConnectionFactory::CopyDataFiles(OrdinaryDbPath(), folder)) {
            Log::Info(QStringLiteral("data move skipped: the data is already in ") + folder);
            return false;
        }
        if (DataRelocationService::SameDir(folder, AppFolders::AppDataFolder())) {
            SqliteConnectionFactory::DeleteDataFiles(SqliteConnectionFactory::PortableDbPath());
            SqliteConnectionFactory::ClearPointer();
        } else if (!DataRelocationService::SameDir(folder, PortableFolder())) {
            SqliteConnectionFactory::WritePointer(folder);
        }
        return true;
    } catch (...) {
        Log::Error(QStringLiteral("relocate data failed"), std::current_exception());
        return false;
    }
}

bool Program::RelocateData(const QString& folder, int waitMs, bool restart)
{
    bool moved = false;
    {
        SingleInstance lock(SingleInstance::NameFor(false), waitMs);
        if (lock.owned()) {
            moved = MoveDataFiles(folder);
        } else {
            Log::Error(QStringLiteral("data move skipped: the app did not close"));
        }
    }
    if (restart) {
        const QString exe = QCoreApplication::applicationFilePath();
        if (!exe.isEmpty()) {
            QProcess::startDetached(exe, { QString::fromLatin1(moved ? kDataMovedArg : kDataNotMovedArg) });
        }
    }
    return moved;
}

void Program::RunStandAloneAudit()
{
    AppDatabase database;
    // Holding the ordinary lock keeps a copy from starting on the file while it may be recovered or
    // migrated here; when a copy runs, its database is audited as it is.
    SingleInstance lock(SingleInstance::NameFor(false));
    AuditRunner::RunAndWrite(database, SystemClock::Instance(), lock.owned());
}

int Program::Main(int argc, char** argv)
{
    const QStringList args = ArgumentsOf(argc, argv);
    Options() = CommandLineOptions::Parse(args);
    const CommandLineOptions& options = Options();
    // Answered before anything is opened or written: no log, no database, no autostart entry.
    if (!options.NotUnderstood.isEmpty()) {
        QTextStream err(stderr);
        for (const QString& argument : options.NotUnderstood) {
            err << "quintavel: not understood: " << argument << '\n';
        }
        err << '\n' << CommandLineOptions::Usage();
        return kNotUnderstoodExit;
    }
    if (options.Help) {
        QTextStream(stdout) << CommandLineOptions::Usage();
        return 0;
    }
    Log::WriteTo(LogPath(options));

    // The maintenance verbs and the stand-alone audit do their work and end the process.
    if (const qsizetype grant = args.indexOf(QStringLiteral("--grant-data-access"));
        grant >= 0 && grant + 2 < args.size()) {
        QCoreApplication app(argc, argv);
        OpenDataFolderToUser(args.at(grant + 1), args.at(grant + 2));
        return 0;
    }
    if (const qsizetype move = args.indexOf(QStringLiteral("--set-data-dir")); move >= 0 && move + 1 < args.size()) {
        QCoreApplication app(argc, argv);
        RelocateData(args.at(move + 1));
        return 0;
    }
    if (options.Audit && !options.UsesScratchDatabase()) {
        LastResort::InstallTerminateHandler();
        QCoreApplication app(argc, argv);
        RunStandAloneAudit();
        return 0;
    }
    return RunApplication(argc, argv);
}

int Program::RunApplication(int argc, char** argv)
{
    const CommandLineOptions& options = Options();
    const QStringList args = ArgumentsOf(argc, argv);
    std::optional<App::DataMoveOutcome> dataMove;
    if (args.contains(QString::fromLatin1(kDataMovedArg))) {
        dataMove = App::DataMoveOutcome::Moved;
    } else if (args.contains(QString::fromLatin1(kDataNotMovedArg))) {
        dataMove = App::DataMoveOutcome::NotMoved;
    }

    // One copy per user and mode; a later copy asks the running one to show its window.
    const QString name = SingleInstance::NameFor(options.UsesScratchDatabase());
    // A copy started again by one that lost its display waits for that one to be gone.
    SingleInstance instance(name, StartAgain::IsStartedAgain() ? kStartAgainWaitMs : 0);
    if (instance.outcome() == SingleInstance::Outcome::Refused) {
        return 1; // logged by SingleInstance
    }
    if (instance.outcome() == SingleInstance::Outcome::HeldByOther) {
        SingleInstance::AskRunningCopyToShow(name);
        return 0;
    }

    LastResort::InstallTerminateHandler();
    HeapSettings::Apply();
    QuintavelApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quintavel"));
    QApplication::setQuitOnLastWindowClosed(false);

    App app(options, dataMove);
    // SIGTERM, SIGINT and SIGHUP (the session ending) quit as a quit does.
    SignalWatch watch;
    QObject::connect(
        &watch, &SignalWatch::signalled, &app, [&app] { LastResort::RunUiJob([&] { app.ShutDownBySignal(); }); });
    QObject::connect(&instance, &SingleInstance::showRequested, &app,
        [&app] { LastResort::RunUiJob([&] { app.ShowMainWindow(); }); });
    instance.ListenForShowRequests();

    int code = 0;
    try {
        app.Start();
        if (StartAgain::IsStartedAgain()) {
            Log::Info(QStringLiteral("started again: the previous copy lost its display during a block"));
        }
        if (!options.UsesScratchDatabase()) {
            StartAgain::Arm(QCoreApplication::arguments().mid(1));
        }
        code = QCoreApplication::exec();
        StartAgain::Disarm();
    } catch (const DataWriteProblem& problem) {
        StartAgain::Disarm();
        // Not silent: the user learns which file, why and what to do before the program ends.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Quintavel cannot save your data"), problem.Text(),
            QMessageBox::Close);
        box.exec();
        app.Exit();
        instance.Release();
        return DataWriteProblem::kExitCode;
    } catch (...) {
        StartAgain::Disarm();
        Log::Error(QStringLiteral("fatal"), std::current_exception());
        throw;
    }
    app.Exit();
    instance.Release();
    return code;
}

} // namespace qv

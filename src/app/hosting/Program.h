#pragma once

#include "hosting/CommandLineOptions.h"

#include <QString>
#include <QStringList>

namespace qv {

// The process's entry: parses the command line (answering "--help" and arguments not understood with the
// options, before anything is opened), points the log at the folder of the database in use,
// carries out the maintenance verbs and the stand-alone audit, makes sure one copy runs per user and
// mode, installs the last-resort error handlers and runs the application until it shuts down.
class Program {
public:
    Program() = delete;

    // Arguments the mover of the data folder passes to the copy it starts, so that copy can tell the
    // user whether the data was moved.
    static constexpr const char* kDataMovedArg = "--data-moved";
    static constexpr const char* kDataNotMovedArg = "--data-not-moved";

    // The exit code after arguments that were not understood (the usual code of a usage error).
    static constexpr int kNotUnderstoodExit = 2;

    static int Main(int argc, char** argv);

    // The options of this process; all defaults until Main parsed them.
    static CommandLineOptions& Options();
    // "app.log" in the folder of the database in use, computed before any database is opened.
    static QString LogPath(const CommandLineOptions& options);

    // "--grant-data-access" (folder, account): gives the account the right to modify the portable
    // data folder "Data" beside the executable, and nothing else.
    static void OpenDataFolderToUser(const QString& folder, const QString& userId);
    // "--set-data-dir" (folder): waits up to waitMs for the running ordinary copy to close, moves the
    // data files and starts the program again, telling it whether the data moved. Answers whether it
    // moved.
    static bool RelocateData(const QString& folder, int waitMs = 30'000, bool restart = true);
    // Copies the ordinary run's database files into the folder and fixes the pointer file; false when
    // it failed (logged as "relocate data failed") or when the folder already holds that database, by
    // whatever spelling of its path (logged as "data move skipped: the data is already in <folder>";
    // nothing changes then); the sources are deleted only when moving back to the default folder from
    // the portable one.
    static bool MoveDataFiles(const QString& folder);
    // The stand-alone "--audit": audits the ordinary database and writes the report. While another
    // copy runs, the database is audited as it is, never recovered or migrated under that copy.
    static void RunStandAloneAudit();

private:
    static int RunApplication(int argc, char** argv);
};

} // namespace qv

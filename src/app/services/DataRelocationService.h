#pragma once

#include "services/IDataRelocationService.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace qv {

class AppDatabase;

// Prepares a move of the data folder and hands it to a second copy of the program ("--set-data-dir"
// and the folder), then asks this copy to shut down. Never moves files itself: the database is open
// while the program runs. Processes are started with argument lists, never through a shell.
class DataRelocationService final : public IDataRelocationService {
public:
    // How a started program ended.
    enum class ProcessEnd {
        NotStarted, // it could not be started at all
        Declined, // pkexec: the user dismissed the prompt (126) or was not authorised (127)
        Exited, // it ran and ended of itself, with any other exit code
        Crashed,
    };
    using Finished = std::function<void(ProcessEnd end)>;

    // How the service reaches the outside; each member has a real default when left empty.
    struct Effects {
        // Starts a program without waiting; false when it could not be started.
        std::function<bool(const QString& program, const QStringList& arguments)> StartDetached;
        // Starts a program and returns at once; finished is called later on this thread, exactly once,
        // when the program has ended or could not be started. There is no time limit: a person may take
        // as long as they like to answer a password prompt.
        std::function<void(const QString& program, const QStringList& arguments, Finished finished)> Start;
        // Opens a folder in the file manager.
        std::function<void(const QString& folder)> OpenFolder;
        // Asks the application to shut down (queued on the UI thread).
        std::function<void()> RequestShutdown;
        // The program's own executable.
        QString ExecutablePath;
    };

    static constexpr const char* kNotStarted = "Couldn't start the move. Nothing was moved.";

    // The default Start: a QProcess owned by the application, its end taken from its signals.
    static void StartProcess(const QString& program, const QStringList& arguments, Finished finished);

    DataRelocationService(AppDatabase& database, bool movesAllowed, Effects effects = {});

    bool IsPortable() const override;
    void OpenDataFolder() override;
    void MoveToAppFolder(const Report& report) override;
    void MoveToDefault(const Report& report) override;

    bool CanMove(const Report& report) const;
    // Whether a file can be made and deleted in the folder (made first, with its parents).
    static bool CanWriteTo(const QString& folder);
    // Starts the program's own "--grant-data-access" step with administrator rights (through pkexec)
    // and returns at once; when it has ended, checks that the folder is writable and calls writable,
    // or reports why not. Nothing happens while an earlier step still waits for its answer.
    void OpenToUserElevated(const QString& folder, const Report& report, std::function<void()> writable);
    // Starts the mover and asks this copy to shut down; when the mover cannot be started, reports so
    // and keeps running.
    void HandOff(const QString& folder, const Report& report);

    QString CurrentDataFolder() const override;
    // Same full path without a trailing separator; letter case ignored, as on the home platform.
    static bool SameDir(const QString& a, const QString& b);

private:
    AppDatabase& m_database;
    const bool m_movesAllowed;
    Effects m_effects;
    bool m_elevating = false;
    // Expires with the service, so that an elevated step ending later finds it gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace qv

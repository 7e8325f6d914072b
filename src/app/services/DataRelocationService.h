#pragma once

#include "services/IDataRelocationService.h"

#include <QStringList>
#include <functional>

namespace qv {

class AppDatabase;

// Prepares a move of the data folder and hands it to a second copy of the program ("--set-data-dir"
// and the folder), then asks this copy to shut down. Never moves files itself: the database is open
// while the program runs. Processes are started with argument lists, never through a shell.
class DataRelocationService final : public IDataRelocationService {
public:
    // How the service reaches the outside; each member has a real default when left empty.
    struct Effects {
        // Starts a program without waiting; false when it could not be started.
        std::function<bool(const QString& program, const QStringList& arguments)> StartDetached;
        // Runs a program and waits up to timeoutMs; false when it could not be started (declined).
        std::function<bool(const QString& program, const QStringList& arguments, int timeoutMs)> RunAndWait;
        // Opens a folder in the file manager.
        std::function<void(const QString& folder)> OpenFolder;
        // Asks the application to shut down (queued on the UI thread).
        std::function<void()> RequestShutdown;
        // The program's own executable.
        QString ExecutablePath;
    };

    static constexpr int kElevatedWaitMs = 30'000;

    DataRelocationService(AppDatabase& database, bool movesAllowed, Effects effects = {});

    bool IsPortable() const override;
    void OpenDataFolder() override;
    void MoveToAppFolder(const Report& report) override;
    void MoveToDefault(const Report& report) override;

    bool CanMove(const Report& report) const;
    // Whether a file can be made and deleted in the folder (made first, with its parents).
    static bool CanWriteTo(const QString& folder);
    // Runs the program's own "--grant-data-access" step with administrator rights (through pkexec)
    // and checks that the folder is writable afterwards.
    bool OpenToUserElevated(const QString& folder, const Report& report);
    void HandOff(const QString& folder, const Report& report);

    QString CurrentDataFolder() const override;
    // Same full path without a trailing separator; letter case ignored, as on the home platform.
    static bool SameDir(const QString& a, const QString& b);

private:
    AppDatabase& m_database;
    const bool m_movesAllowed;
    Effects m_effects;
};

} // namespace qv

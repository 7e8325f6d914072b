#pragma once

#include <QString>

namespace qv {

// Where the program's folders are: its own folder, the user's roaming application-data folder and the
// user's private temporary folder. On Linux the roaming folder is the XDG data home (~/.local/share)
// and the temporary folder the user's cache folder (~/.cache), never a shared /tmp path. Tests point
// all three elsewhere with SetRootsForTesting.
class AppFolders {
public:
    struct Roots {
        QString Program; // empty: the real folder
        QString Roaming;
        QString Temp;
    };

    // The folder holding the program's executable.
    static QString ProgramFolder();
    static QString RoamingFolder();
    static QString TempFolder();
    // "Quintavel" under the roaming folder: the default data folder and home of the pointer file.
    static QString AppDataFolder();
    // The scratch database of simulation and replay runs: "Quintavel-sim" under the temporary folder,
    // file "data.db". Makes the folder private first (RequirePrivateFolder), so this throws when an
    // existing folder of that name cannot be trusted.
    static QString ScratchDbPath();

    // Replaces the real folders for the rest of the process, or until cleared.
    static void SetRootsForTesting(const Roots& roots);
    static void ClearRootsForTesting();

    // Creates the folder and any missing parent; on Unix every folder made here is private to the user
    // (0700). Folders that exist already are left as they are. Throws std::runtime_error on failure.
    static void CreatePrivateFolder(const QString& path);
    // Like CreatePrivateFolder, and then insists that the folder is a real folder (not a symbolic link)
    // owned by this user, and makes it 0700. Throws std::runtime_error when it is not.
    static void RequirePrivateFolder(const QString& path);
};

} // namespace qv

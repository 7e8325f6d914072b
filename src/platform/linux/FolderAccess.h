#pragma once

#include <QString>

namespace qv {

// Makes a folder writable for a user with ordinary permissions. An account is named by its numeric
// user id in decimal ("1000").
class FolderAccess {
public:
    FolderAccess() = delete;

    // The effective user's id as text ("1000").
    static QString CurrentUserId();

    // Creates the folder (with missing parents; the folder itself user-only) and makes the account its
    // owner with read, write and search rights, and gives read and write rights on what the account
    // already owns inside, as the user's Modify right does elsewhere. A folder of root (one an elevated
    // step made or found) is handed to the account, which needs root; a folder of any other account,
    // or a link in the folder's place, is refused and left as it is. Throws std::invalid_argument for
    // text that is no user id, and "<id> is not a user account." for an id no account has (nothing is
    // created then); std::system_error for a refused folder and for failures of the file system, after
    // removing the folder again when it was made here.
    static void GrantModify(const QString& folder, const QString& userId);
};

} // namespace qv

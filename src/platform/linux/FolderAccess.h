#pragma once

#include <QString>

namespace qv {

// Makes a folder writable for a user with ordinary permissions. An account is named by its numeric
// user id in decimal ("1000").
class FolderAccess {
public:
    FolderAccess() = delete;

    // The effective user's id as text.
    static QString CurrentUserSid();

    // Creates the folder (with missing parents) and gives its owner read, write and search rights on it
    // and read and write rights on what it already holds, as the user's Modify right does elsewhere.
    // Throws std::invalid_argument for text that is no user id, and "<id> is not a user account." for
    // an id no account has (nothing is created then); std::system_error for an account that does not own
    // the folder (ordinary permissions grant only the owner) and for failures of the file system.
    static void GrantModify(const QString& folder, const QString& sid);
};

} // namespace qv

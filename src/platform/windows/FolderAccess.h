#pragma once

#include <string>

namespace qv {

// Makes a folder writable for an account. Used by the elevated maintenance verb that prepares the
// portable data folder; platform failures (access denied when not elevated, input/output) propagate
// as std::system_error or std::filesystem::filesystem_error.
class FolderAccess {
public:
    FolderAccess() = delete;

    // The current account's security id in its text form ("S-1-5-21-…"), upper-cased. Throws
    // std::runtime_error("The current account has no security id.") when there is none.
    static std::wstring CurrentUserSid();

    // Creates the folder (with missing parents) and adds one allow rule with the Modify right for
    // the account, inherited by sub-folders and files; an equal rule already present is merged.
    // Throws std::invalid_argument "<sid> is not a user account." for a built-in group or a
    // well-known id, before touching the disk, and std::invalid_argument for an unparsable id.
    static void GrantModify(const std::wstring& folder, const std::wstring& sid);

    // The Modify right with Synchronize (0x1301BF).
    static constexpr unsigned long ModifyRights = 0x1301BF;
};

} // namespace qv

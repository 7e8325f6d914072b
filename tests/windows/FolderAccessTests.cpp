#include "FolderAccess.h"
#include "TestWindow.h"

#include <aclapi.h>
#include <gtest/gtest.h>
#include <sddl.h>
#include <stdexcept>

using namespace qv;

namespace {

struct Rule {
    DWORD Mask;
    BYTE Flags;
};

// The folder's allow rules for the account.
std::vector<Rule> AllowRulesFor(const std::filesystem::path& folder, const std::wstring& sid)
{
    PSID account = nullptr;
    EXPECT_TRUE(ConvertStringSidToSidW(sid.c_str(), &account));
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    std::vector<Rule> rules;
    if (GetNamedSecurityInfoW(
            folder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl, nullptr, &descriptor)
            == ERROR_SUCCESS
        && acl != nullptr) {
        for (DWORD i = 0; i < acl->AceCount; ++i) {
            void* entry = nullptr;
            if (!GetAce(acl, i, &entry))
                continue;
            const auto* ace = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
            if (ace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE && EqualSid(const_cast<DWORD*>(&ace->SidStart), account))
                rules.push_back({ ace->Mask, ace->Header.AceFlags });
        }
    }
    LocalFree(descriptor);
    LocalFree(account);
    return rules;
}

} // namespace

TEST(FolderAccess, CurrentUserSidIsTheAccountsUpperCaseId)
{
    const std::wstring sid = FolderAccess::CurrentUserSid();
    EXPECT_EQ(sid.rfind(L"S-1-5-21-", 0), 0u) << std::string(sid.begin(), sid.end());
    for (const wchar_t c : sid)
        EXPECT_FALSE(c >= L'a' && c <= L'z');
}

TEST(FolderAccess, RefusesIdsThatAreNoUserAccountAndTouchesNothing)
{
    struct Case {
        std::wstring Sid;
        const char* Message;
    };
    const Case cases[] = {
        { L"S-1-5-32-544", "S-1-5-32-544 is not a user account." }, // administrators
        { L"S-1-5-32-545", "S-1-5-32-545 is not a user account." }, // users
        { L"S-1-1-0", "S-1-1-0 is not a user account." }, // everyone
        { L"S-1-5-18", "S-1-5-18 is not a user account." }, // local system
        { L"S-1-5-21-1-2", "S-1-5-21-1-2 is not a user account." }, // too short for an account
        { L"not a sid", nullptr },
        { L"", nullptr },
    };
    test::TempFolder temp;
    const auto folder = temp.Path() / L"data";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Sid.begin(), c.Sid.end()));
        try {
            FolderAccess::GrantModify(folder.wstring(), c.Sid);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            if (c.Message != nullptr) {
                EXPECT_STREQ(error.what(), c.Message);
            }
        }
        EXPECT_FALSE(std::filesystem::exists(temp.Path()));
    }
}

TEST(FolderAccess, GrantsInheritableModifyRightsOnce)
{
    test::TempFolder temp;
    const auto folder = temp.Path() / L"portable" / L"data";
    const std::wstring sid = FolderAccess::CurrentUserSid();
    FolderAccess::GrantModify(folder.wstring(), sid);
    ASSERT_TRUE(std::filesystem::is_directory(folder));

    const BYTE inherit = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
    auto rules = AllowRulesFor(folder, sid);
    const auto granted = [&] {
        int count = 0;
        for (const auto& rule : rules) {
            if ((rule.Mask & FolderAccess::ModifyRights) == FolderAccess::ModifyRights
                && (rule.Flags & (inherit | INHERIT_ONLY_ACE | NO_PROPAGATE_INHERIT_ACE)) == inherit)
                ++count;
        }
        return count;
    };
    EXPECT_EQ(granted(), 1);

    FolderAccess::GrantModify(folder.wstring(), sid);
    rules = AllowRulesFor(folder, sid);
    EXPECT_EQ(granted(), 1);
}

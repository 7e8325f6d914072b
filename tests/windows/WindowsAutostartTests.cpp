#include "PackageIdentity.h"
#include "TestWindow.h"
#include "WindowsAutostart.h"

#include <gtest/gtest.h>
#include <optional>

using namespace qv;

namespace {

// The Run key of the Wine prefix's current user, cleared of both program values around each test.
class RunKeyFixture : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }

    static void Clear()
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, WindowsAutostart::RunKeyPath, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            RegDeleteValueW(key, WindowsAutostart::ValueName);
            RegDeleteValueW(key, WindowsAutostart::LegacyValueName);
            RegCloseKey(key);
        }
    }

    static void WriteString(const wchar_t* name, const std::wstring& text)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, WindowsAutostart::RunKeyPath, 0, nullptr, 0, KEY_SET_VALUE,
                      nullptr, &key, nullptr),
            ERROR_SUCCESS);
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
            static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }

    static void WriteNumber(const wchar_t* name, DWORD number)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, WindowsAutostart::RunKeyPath, 0, nullptr, 0, KEY_SET_VALUE,
                      nullptr, &key, nullptr),
            ERROR_SUCCESS);
        RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
        RegCloseKey(key);
    }

    struct Stored {
        DWORD Type = REG_NONE;
        std::wstring Text;
    };

    // The value as it is in the registry; none when it is missing.
    static std::optional<Stored> Read(const wchar_t* name)
    {
        wchar_t buffer[2048] {};
        DWORD size = sizeof buffer - sizeof(wchar_t);
        DWORD type = REG_NONE;
        if (RegGetValueW(
                HKEY_CURRENT_USER, WindowsAutostart::RunKeyPath, name, RRF_RT_ANY | RRF_NOEXPAND, &type, buffer, &size)
            != ERROR_SUCCESS)
            return std::nullopt;
        return Stored { type, type == REG_SZ ? std::wstring(buffer) : std::wstring() };
    }

    const std::wstring m_exe = test::OwnExecutablePath();
    const std::wstring m_command = L"\"" + m_exe + L"\" --minimized";
};

} // namespace

TEST_F(RunKeyFixture, SwitchWritesAndRemovesTheRunValue)
{
    WindowsAutostart autostart(m_exe);
    EXPECT_FALSE(autostart.IsEnabled());
    autostart.SetEnabled(false); // no value yet: no error
    EXPECT_FALSE(Read(WindowsAutostart::ValueName));

    autostart.SetEnabled(true);
    const auto stored = Read(WindowsAutostart::ValueName);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Type, DWORD(REG_SZ));
    EXPECT_EQ(stored->Text, m_command);
    EXPECT_TRUE(autostart.IsEnabled());

    autostart.SetEnabled(false);
    EXPECT_FALSE(Read(WindowsAutostart::ValueName));
    EXPECT_FALSE(autostart.IsEnabled());
}

TEST_F(RunKeyFixture, PathWithSpacesIsQuoted)
{
    WindowsAutostart autostart(L"C:\\Program Files\\Quintavel\\Quintavel.exe");
    EXPECT_EQ(autostart.CurrentCommand(), L"\"C:\\Program Files\\Quintavel\\Quintavel.exe\" --minimized");
    autostart.SetEnabled(true);
    EXPECT_EQ(Read(WindowsAutostart::ValueName)->Text, L"\"C:\\Program Files\\Quintavel\\Quintavel.exe\" --minimized");
}

TEST_F(RunKeyFixture, ReadsOnlyThisCopysCommandAsEnabled)
{
    struct Case {
        const char* Name;
        std::wstring Stored;
        bool Enabled;
    };
    std::wstring upper = m_command;
    for (auto& c : upper)
        c = static_cast<wchar_t>(towupper(c));
    const Case cases[] = {
        { "same command", m_command, true },
        { "differs in letter case only", upper, true },
        { "other arguments", L"\"" + m_exe + L"\"", false },
        { "another copy", L"\"C:\\Other\\Quintavel.exe\" --minimized", false },
    };
    WindowsAutostart autostart(m_exe);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteString(WindowsAutostart::ValueName, c.Stored);
        EXPECT_EQ(autostart.IsEnabled(), c.Enabled);
    }
}

TEST_F(RunKeyFixture, NumberValueReadsAsOffAndIsReplaced)
{
    WriteNumber(WindowsAutostart::ValueName, 1);
    WindowsAutostart autostart(m_exe);
    EXPECT_FALSE(autostart.StoredCommand());
    EXPECT_FALSE(autostart.IsEnabled());
    autostart.SetEnabled(true);
    EXPECT_EQ(Read(WindowsAutostart::ValueName)->Type, DWORD(REG_SZ));
    EXPECT_TRUE(autostart.IsEnabled());
}

TEST_F(RunKeyFixture, WithoutExecutablePathNothingIsWritten)
{
    WindowsAutostart autostart(std::nullopt);
    EXPECT_FALSE(autostart.CurrentCommand());
    WriteString(WindowsAutostart::ValueName, m_command);
    EXPECT_FALSE(autostart.IsEnabled());
    autostart.SetEnabled(true); // no command to write: the value goes
    EXPECT_FALSE(Read(WindowsAutostart::ValueName));
}

TEST_F(RunKeyFixture, RepairAdoptsTheLegacyValue)
{
    struct Case {
        const char* Name;
        bool Number;
    };
    for (const Case c : { Case { "text", false }, Case { "number", true } }) {
        SCOPED_TRACE(c.Name);
        Clear();
        if (c.Number)
            WriteNumber(WindowsAutostart::LegacyValueName, 7);
        else
            WriteString(WindowsAutostart::LegacyValueName, L"\"C:\\Old\\Vorrelbane.exe\" --minimized");
        WindowsAutostart autostart(m_exe);
        autostart.RepairEntry();
        EXPECT_FALSE(Read(WindowsAutostart::LegacyValueName));
        ASSERT_TRUE(Read(WindowsAutostart::ValueName));
        EXPECT_EQ(Read(WindowsAutostart::ValueName)->Text, m_command);
        EXPECT_TRUE(autostart.IsEnabled());
    }
}

TEST_F(RunKeyFixture, RepairRewritesOnlyACommandWhoseProgramIsGone)
{
    wchar_t systemFolder[MAX_PATH] {};
    GetSystemDirectoryW(systemFolder, MAX_PATH);
    const std::wstring otherCopy = L"\"" + std::wstring(systemFolder) + L"\\cmd.exe\" --minimized";
    struct Case {
        const char* Name;
        std::optional<std::wstring> Before;
        std::optional<std::wstring> After;
    };
    const Case cases[] = {
        { "program moved away", L"\"C:\\Gone\\Quintavel.exe\" --minimized", m_command },
        { "another existing copy", otherCopy, otherCopy },
        { "no value", std::nullopt, std::nullopt },
        { "unquoted command", L"C:\\Gone\\Quintavel.exe", L"C:\\Gone\\Quintavel.exe" },
        { "a folder, not a file", L"\"" + std::wstring(systemFolder) + L"\" x", m_command },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Clear();
        if (c.Before)
            WriteString(WindowsAutostart::ValueName, *c.Before);
        WindowsAutostart autostart(m_exe);
        autostart.RepairEntry();
        const auto after = Read(WindowsAutostart::ValueName);
        EXPECT_EQ(after ? std::optional(after->Text) : std::nullopt, c.After);
    }
}

TEST(WindowsAutostart, ExecutablePathIsBetweenTheLeadingQuotes)
{
    struct Case {
        std::wstring Command;
        std::optional<std::wstring> Path;
    };
    const Case cases[] = {
        { L"\"C:\\a b\\q.exe\" --minimized", L"C:\\a b\\q.exe" },
        { L"\"x\"", L"x" },
        { L"\"\" --minimized", std::nullopt },
        { L"C:\\q.exe --minimized", std::nullopt },
        { L"\"C:\\unterminated", std::nullopt },
        { L"", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowsAutostart::ExecutablePathOf(c.Command), c.Path);
}

TEST(PackageIdentity, OnlyTheNoPackageAnswerMeansUnpackaged)
{
    EXPECT_FALSE(PackageIdentity::IsPackagedAnswer(15700));
    EXPECT_TRUE(PackageIdentity::IsPackagedAnswer(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_TRUE(PackageIdentity::IsPackagedAnswer(ERROR_SUCCESS));
    EXPECT_FALSE(PackageIdentity::IsPackaged()); // this test program has no package
}

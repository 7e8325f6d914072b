#include "ChildProcess.h"
#include "Native.h"
#include "TestWindow.h"
#include "WindowsPlatformProbe.h"

#include <gtest/gtest.h>
#include <map>

using namespace qv;
using namespace std::chrono_literals;

namespace {

// A probe whose process names and cache clock the test controls.
struct ScriptedProbe {
    std::map<std::int32_t, std::wstring> Names;
    int Queries = 0;
    std::chrono::system_clock::time_point Now { std::chrono::hours(24 * 365 * 50) };
    WindowsPlatformProbe Probe {
        [this](std::int32_t id) {
            ++Queries;
            const auto it = Names.find(id);
            return it == Names.end() ? WindowsPlatformProbe::QueryProcessName(id) : it->second;
        },
        [this] { return Now; },
    };
};

std::int32_t OwnPid()
{
    return static_cast<std::int32_t>(GetCurrentProcessId());
}

} // namespace

TEST(WindowsPlatformProbe, ReadsTheWindowInFrontWithItsProcessAndTitle)
{
    struct Case {
        std::wstring Title;
    };
    const Case cases[] = {
        { L"Inbox \u2013 Mail" },
        { L"" },
        { std::wstring(700, L'x') + L"\U0001F600" },
    };
    WindowsPlatformProbe probe;
    for (const auto& c : cases) {
        HWND window = test::SharedWindow(0, c.Title);
        ASSERT_TRUE(test::BringToFront(window));
        const auto info = probe.GetForeground();
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->WindowId, reinterpret_cast<std::intptr_t>(window));
        EXPECT_EQ(info->ProcessId, OwnPid());
        EXPECT_EQ(info->App, test::OwnExecutableName());
        EXPECT_EQ(info->Title, c.Title);
    }
}

TEST(WindowsPlatformProbe, NamesProcessesByImageAndByProcessList)
{
    EXPECT_EQ(WindowsPlatformProbe::QueryProcessName(OwnPid()), test::OwnExecutableName());
    EXPECT_EQ(Native::ProcessListName(GetCurrentProcessId()), test::OwnExecutableName());
    EXPECT_EQ(Native::ImageFileName(GetCurrentProcessId()), test::OwnExecutableName());
}

TEST(WindowsPlatformProbe, IdleAndExitedProcessesAreUnknown)
{
    ScriptedProbe scripted;
    EXPECT_EQ(scripted.Probe.ProcessName(0), L"unknown");
    EXPECT_EQ(scripted.Probe.ProcessName(-4), L"unknown");
    EXPECT_EQ(scripted.Queries, 0);
    EXPECT_EQ(scripted.Probe.CacheSize(), 0u);

    wchar_t command[] = L"cmd.exe /c exit 0";
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    ASSERT_TRUE(CreateProcessW(
        nullptr, command, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process));
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Wine still opens an exited process by id, so only the process list can be shown to drop it.
    EXPECT_EQ(Native::ProcessListName(process.dwProcessId), std::nullopt);
    EXPECT_EQ(WindowsPlatformProbe::QueryProcessName(0x7FFFFFF0), L"unknown");
}

TEST(WindowsPlatformProbe, CachesANameForLessThanAMinute)
{
    ScriptedProbe scripted;
    scripted.Names[4242] = L"first.exe";
    EXPECT_EQ(scripted.Probe.ProcessName(4242), L"first.exe");
    scripted.Names[4242] = L"second.exe";
    scripted.Now += 59s;
    EXPECT_EQ(scripted.Probe.ProcessName(4242), L"first.exe");
    EXPECT_EQ(scripted.Queries, 1);
    scripted.Now += 1s; // 60 s after the read: stale
    EXPECT_EQ(scripted.Probe.ProcessName(4242), L"second.exe");
    EXPECT_EQ(scripted.Queries, 2);
    EXPECT_EQ(scripted.Probe.CacheSize(), 1u);
}

TEST(WindowsPlatformProbe, CacheIsEmptiedWhenItPasses512Entries)
{
    ScriptedProbe scripted;
    std::size_t largest = 0;
    for (std::int32_t id = 1; id <= 513; ++id) {
        scripted.Names[id] = L"p.exe";
        scripted.Probe.ProcessName(id);
        largest = std::max(largest, scripted.Probe.CacheSize());
    }
    EXPECT_EQ(scripted.Probe.CacheSize(), 513u);
    scripted.Names[514] = L"p.exe";
    scripted.Probe.ProcessName(514);
    EXPECT_EQ(scripted.Probe.CacheSize(), 1u);
    EXPECT_LE(largest, 513u);

    // The real query caches unknown ids too and keeps the same bound.
    WindowsPlatformProbe probe;
    for (std::int32_t id = 0x7FFF0000; id < 0x7FFF0000 + 600 * 4; id += 4) {
        EXPECT_EQ(probe.ProcessName(id), L"unknown");
        ASSERT_LE(probe.CacheSize(), 513u);
    }
}

TEST(WindowsPlatformProbe, FrameHostWithoutForeignChildStaysTheFrameHost)
{
    ScriptedProbe scripted;
    scripted.Names[OwnPid()] = L"applicationframehost.EXE";
    HWND frame = test::SharedWindow(1, L"Calculator");
    // A child window of the frame's own process does not count as a hosted app.
    HWND child = CreateWindowExW(0, L"STATIC", L"inner", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(child, nullptr);
    struct DestroyChild {
        HWND Window;
        ~DestroyChild() { DestroyWindow(Window); }
    } destroyChild { child };
    ASSERT_TRUE(test::BringToFront(frame));
    const auto info = scripted.Probe.GetForeground();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->App, L"applicationframehost.EXE");
    EXPECT_EQ(info->ProcessId, OwnPid());
    EXPECT_EQ(info->Title, L"Calculator");
}

TEST(WindowsPlatformProbe, StoreAppFrameReportsTheHostedAppsProcess)
{
    HWND frame = test::SharedWindow(1, L"Calculator");
    // A child of the frame's own process comes first and is skipped.
    HWND own = CreateWindowExW(
        0, L"STATIC", L"own", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(own, nullptr);
    struct DestroyOwn {
        HWND Window;
        ~DestroyOwn() { DestroyWindow(Window); }
    } destroyOwn { own };
    auto hosted = test::ChildProcess::ChildOf(frame);
    ASSERT_TRUE(hosted.Ready());
    const auto hostedId = static_cast<std::int32_t>(hosted.ProcessId());

    ScriptedProbe scripted;
    scripted.Names[OwnPid()] = L"ApplicationFrameHost.exe";
    scripted.Names[hostedId] = L"Calculator.exe";
    ASSERT_TRUE(test::BringToFront(frame));
    const auto info = scripted.Probe.GetForeground();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->ProcessId, hostedId);
    EXPECT_EQ(info->App, L"Calculator.exe");
    EXPECT_EQ(info->Title, L"Calculator");
    EXPECT_EQ(info->WindowId, reinterpret_cast<std::intptr_t>(frame));

    // Any other app keeps its own process even with a foreign child window.
    ScriptedProbe other;
    other.Names[OwnPid()] = L"notepad.exe";
    EXPECT_EQ(other.Probe.GetForeground()->ProcessId, OwnPid());
}

TEST(WindowsPlatformProbe, HostedAppIsTheFirstForeignChildProcess)
{
    struct Case {
        std::vector<DWORD> Children;
        DWORD Expected;
    };
    const Case cases[] = {
        { {}, 0 },
        { { 0, 100, 0 }, 0 },
        { { 100, 0, 300, 200 }, 300 },
        { { 200, 100 }, 200 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Native::FirstForeignProcess(c.Children, 100), c.Expected);
}

TEST(WindowsPlatformProbe, SessionIsLockedWhenTheLockScreenIsInFront)
{
    struct Case {
        std::wstring Name;
        bool Locked;
    };
    const Case cases[] = {
        { L"LockApp.exe", true },
        { L"lockapp.EXE", true },
        { L"LockApp", false },
        { L"explorer.exe", false },
    };
    ASSERT_TRUE(test::BringToFront(test::SharedWindow(0, L"Lock")));
    for (const auto& c : cases) {
        ScriptedProbe scripted;
        scripted.Names[OwnPid()] = c.Name;
        EXPECT_EQ(scripted.Probe.IsSessionLocked(), c.Locked) << std::string(c.Name.begin(), c.Name.end());
    }
}

TEST(WindowsPlatformProbe, IdleTimeIsAnUnsigned32BitDifference)
{
    struct Case {
        std::uint32_t Now;
        std::uint32_t LastInput;
        std::chrono::milliseconds Idle;
    };
    const Case cases[] = {
        { 1000, 400, 600ms },
        { 7, 7, 0ms },
        { 5, 0xFFFFFFF0u, 21ms }, // the tick counter wrapped after 49.7 days
        { 0xFFFFFFFFu, 0, 4294967295ms },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Native::IdleSince(c.Now, c.LastInput), c.Idle);
}

TEST(WindowsPlatformProbe, InputResetsTheIdleTime)
{
    ASSERT_TRUE(test::BringToFront(test::SharedWindow(0, L"Input")));
    INPUT input {};
    input.type = INPUT_MOUSE;
    input.mi.dx = 1;
    input.mi.dy = 1;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    ASSERT_EQ(SendInput(1, &input, sizeof input), 1u);
    test::PumpUntil([] { return false; }, 50ms);
    WindowsPlatformProbe probe;
    EXPECT_LT(probe.GetInputIdleTime(), 5s);
}

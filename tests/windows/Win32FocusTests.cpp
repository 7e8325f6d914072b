#include "TestWindow.h"
#include "Win32Focus.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace qv;

namespace {

HWND FakeWindow(std::intptr_t value)
{
    return reinterpret_cast<HWND>(value);
}

// Records the calls ForceForeground makes, in order.
struct ScriptedFocus {
    HWND Foreground = FakeWindow(0x10);
    DWORD OwnerThread = 20;
    DWORD CallingThread = 30;
    bool AttachWorks = true;
    bool BringToTopThrows = false;
    std::vector<std::string> Calls;

    Win32Focus::Api Api()
    {
        return Win32Focus::Api {
            .ForegroundWindow = [this] { return Foreground; },
            .WindowThread = [this](HWND) { return OwnerThread; },
            .CurrentThread = [this] { return CallingThread; },
            .AttachInput =
                [this](DWORD from, DWORD to, BOOL attach) {
                    Calls.push_back((attach ? "attach " : "detach ") + std::to_string(from) + ">" + std::to_string(to));
                    return attach ? BOOL(AttachWorks) : TRUE;
                },
            .BringToTop =
                [this](HWND) {
                    Calls.push_back("top");
                    if (BringToTopThrows)
                        throw std::runtime_error("failed");
                    return TRUE;
                },
            .SetForeground =
                [this](HWND) {
                    Calls.push_back("foreground");
                    return TRUE;
                },
            .SetFocus =
                [this](HWND) {
                    Calls.push_back("focus");
                    return nullptr;
                },
        };
    }
};

} // namespace

TEST(Win32Focus, AttachesToAnotherThreadsInputOnlyWhileRaisingTheWindow)
{
    using Calls = std::vector<std::string>;
    struct Case {
        const char* Name;
        HWND Window;
        DWORD OwnerThread;
        bool AttachWorks;
        Calls Expected;
    };
    const HWND target = FakeWindow(0x99);
    const Case cases[] = {
        { "no window", nullptr, 20, true, {} },
        { "already in front", FakeWindow(0x10), 20, true, {} },
        { "another thread in front", target, 20, true,
            { "attach 30>20", "top", "foreground", "focus", "detach 30>20" } },
        { "attaching fails", target, 20, false, { "attach 30>20", "top", "foreground", "focus" } },
        { "own thread in front", target, 30, true, { "top", "foreground", "focus" } },
        { "owner unknown", target, 0, true, { "top", "foreground", "focus" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ScriptedFocus focus;
        focus.OwnerThread = c.OwnerThread;
        focus.AttachWorks = c.AttachWorks;
        Win32Focus::ForceForeground(c.Window, focus.Api());
        EXPECT_EQ(focus.Calls, c.Expected);
    }
}

TEST(Win32Focus, DetachesEvenWhenAStepFails)
{
    ScriptedFocus focus;
    focus.BringToTopThrows = true;
    EXPECT_THROW(Win32Focus::ForceForeground(FakeWindow(0x99), focus.Api()), std::runtime_error);
    EXPECT_EQ(focus.Calls, (std::vector<std::string> { "attach 30>20", "top", "detach 30>20" }));
}

TEST(Win32Focus, BringsABackgroundWindowToTheFront)
{
    HWND back = test::SharedWindow(2, L"Back");
    HWND front = test::SharedWindow(3, L"Front");
    ASSERT_TRUE(test::BringToFront(front));
    Win32Focus::ForceForeground(back);
    EXPECT_TRUE(test::PumpUntil([back] { return GetForegroundWindow() == back; }));
}

TEST(Win32Focus, CentreOfARectangleRoundsTowardZero)
{
    struct Case {
        RECT Rect;
        std::optional<ScreenPoint> Centre;
    };
    const Case cases[] = {
        { { 100, 50, 301, 151 }, ScreenPoint { 200, 100 } },
        { { -301, -151, -100, -50 }, ScreenPoint { -200, -100 } },
        { { -3, -3, 0, 0 }, ScreenPoint { -1, -1 } },
        { { 10, 10, 10, 50 }, std::nullopt },
        { { 10, 10, 50, 10 }, std::nullopt },
        { { 50, 10, 10, 50 }, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Win32Focus::CenterOf(c.Rect), c.Centre);
}

TEST(Win32Focus, CentreOfARealWindow)
{
    HWND window = test::SharedWindow(2, L"Centre");
    ASSERT_TRUE(SetWindowPos(window, nullptr, 100, 50, 201, 101, SWP_NOZORDER | SWP_NOACTIVATE));
    RECT rect {};
    ASSERT_TRUE(GetWindowRect(window, &rect));
    ASSERT_EQ(rect.left, 100);
    ASSERT_EQ(rect.bottom, 151);
    EXPECT_EQ(Win32Focus::GetWindowCenter(window), (ScreenPoint { 200, 100 }));
    EXPECT_EQ(Win32Focus::GetWindowCenter(nullptr), std::nullopt);
}

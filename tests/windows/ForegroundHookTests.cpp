#include "ForegroundHook.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace qv;

namespace {

HWND FakeWindow(std::intptr_t value)
{
    return reinterpret_cast<HWND>(value);
}

// Hooks that exist only in this fixture: which were installed, which are still installed.
class HookFixture : public ::testing::Test {
protected:
    struct Install {
        DWORD EventMin;
        DWORD EventMax;
        DWORD Flags;
    };

    ForegroundHook::Api Api()
    {
        return ForegroundHook::Api {
            .SetHook = [this](DWORD eventMin, DWORD eventMax, WINEVENTPROC, DWORD flags) -> HWINEVENTHOOK {
                const bool refused = Installs.size() < Refuse.size() && Refuse[Installs.size()];
                Installs.push_back({ eventMin, eventMax, flags });
                if (refused)
                    return nullptr;
                auto* hook = reinterpret_cast<HWINEVENTHOOK>(static_cast<std::intptr_t>(0x1000 + Installs.size()));
                Live.push_back(hook);
                return hook;
            },
            .Unhook =
                [this](HWINEVENTHOOK hook) {
                    ++Unhooks;
                    std::erase(Live, hook);
                    return TRUE;
                },
            .ForegroundWindow = [this] { return Foreground; },
            .TickCount = [this] { return Tick; },
            .SmokeSwitch = [this] { return Smoke; },
        };
    }

    std::vector<bool> Refuse;
    bool Smoke = false;
    std::vector<Install> Installs;
    std::vector<HWINEVENTHOOK> Live;
    int Unhooks = 0;
    HWND Foreground = FakeWindow(0x100);
    std::uint64_t Tick = 0;
    int Reports = 0;
};

} // namespace

TEST_F(HookFixture, InstallsOutOfContextHooksForForegroundAndNameChanges)
{
    {
        ForegroundHook hook([this] { ++Reports; }, Api());
        ASSERT_EQ(Installs.size(), 2u);
        EXPECT_EQ(Installs[0].EventMin, DWORD(EVENT_SYSTEM_FOREGROUND));
        EXPECT_EQ(Installs[0].EventMax, DWORD(EVENT_SYSTEM_FOREGROUND));
        EXPECT_EQ(Installs[1].EventMin, DWORD(EVENT_OBJECT_NAMECHANGE));
        EXPECT_EQ(Installs[1].EventMax, DWORD(EVENT_OBJECT_NAMECHANGE));
        for (const auto& install : Installs)
            EXPECT_EQ(install.Flags, DWORD(WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
        EXPECT_EQ(Live.size(), 2u);
        hook.Dispose();
        EXPECT_TRUE(Live.empty());
        hook.Dispose();
    }
    EXPECT_EQ(Unhooks, 2); // neither a second Dispose nor the destructor unhooks again
}

TEST_F(HookFixture, RefusalThrowsAndLeavesNoHookInstalled)
{
    struct Case {
        const char* Name;
        std::vector<bool> Refuse;
        bool Smoke;
    };
    const Case cases[] = {
        { "first refused", { true, false }, false },
        { "second refused", { false, true }, false },
        { "both refused", { true, true }, false },
        { "smoke switch", {}, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Refuse = c.Refuse;
        Smoke = c.Smoke;
        Installs.clear();
        try {
            ForegroundHook hook([this] { ++Reports; }, Api());
            ADD_FAILURE() << "no refusal";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "SetWinEventHook failed; foreground change notifications are unavailable.");
        }
        EXPECT_TRUE(Live.empty());
    }
    EXPECT_EQ(Reports, 0);
}

TEST_F(HookFixture, ReportsTitleChangesOfTheForegroundWindowAtMostOncePerSecond)
{
    struct Event {
        DWORD Kind;
        HWND Window;
        LONG Object;
        std::uint64_t Tick;
    };
    const HWND front = Foreground;
    const HWND back = FakeWindow(0x200);
    struct Case {
        const char* Name;
        std::vector<Event> Events;
        int Reports;
    };
    const Case cases[] = {
        { "first title change at tick 0 passes", { { EVENT_OBJECT_NAMECHANGE, front, OBJID_WINDOW, 0 } }, 1 },
        { "500 ms apart",
            { { EVENT_OBJECT_NAMECHANGE, front, OBJID_WINDOW, 10'000 },
                { EVENT_OBJECT_NAMECHANGE, front, OBJID_WINDOW, 10'500 } },
            1 },
        { "1000 ms apart",
            { { EVENT_OBJECT_NAMECHANGE, front, OBJID_WINDOW, 10'000 },
                { EVENT_OBJECT_NAMECHANGE, front, OBJID_WINDOW, 11'000 } },
            2 },
        { "a dropped change does not restart the second",
            { { EVENT_OBJECT_NAMECHANGE, front, OBJID_WINDOW, 10'000 },
                { EVENT_OBJECT_NAMECHANGE, front, OBJID_WINDOW, 10'900 },
                { EVENT_OBJECT_NAMECHANGE, front, OBJID_WINDOW, 11'000 } },
            2 },
        { "background window", { { EVENT_OBJECT_NAMECHANGE, back, OBJID_WINDOW, 10'000 } }, 0 },
        { "child object", { { EVENT_OBJECT_NAMECHANGE, front, OBJID_CLIENT, 10'000 } }, 0 },
        { "child element", { { EVENT_OBJECT_NAMECHANGE, front, 7, 10'000 } }, 0 },
        { "foreground changes always pass",
            { { EVENT_OBJECT_NAMECHANGE, front, OBJID_WINDOW, 10'000 },
                { EVENT_SYSTEM_FOREGROUND, back, OBJID_WINDOW, 10'001 },
                { EVENT_SYSTEM_FOREGROUND, front, OBJID_WINDOW, 10'002 } },
            3 },
        { "other events", { { EVENT_OBJECT_SHOW, front, OBJID_WINDOW, 10'000 } }, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Reports = 0;
        ForegroundHook hook([this] { ++Reports; }, Api());
        for (const auto& e : c.Events) {
            Tick = e.Tick;
            hook.OnWinEvent(e.Kind, e.Window, e.Object);
        }
        EXPECT_EQ(Reports, c.Reports);
    }
}

TEST(ForegroundHook, InstallsAndRemovesRealHooks)
{
    int reports = 0;
    ForegroundHook hook([&reports] { ++reports; });
    hook.Dispose();
    EXPECT_EQ(reports, 0);
}

TEST(ForegroundHook, SmokeSwitchRefusesTheRealHook)
{
    ASSERT_TRUE(SetEnvironmentVariableW(L"QNTV_SMOKE", L"1"));
    EXPECT_THROW(ForegroundHook([] {}), std::runtime_error);
    SetEnvironmentVariableW(L"QNTV_SMOKE", nullptr);
    EXPECT_NO_THROW(ForegroundHook([] {}));
}

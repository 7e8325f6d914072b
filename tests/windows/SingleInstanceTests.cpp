#include "Win32SingleInstance.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <windows.h>

using namespace qv;

namespace {

// A name of its own per test, so runs never see each other's objects.
std::wstring UniqueName(const wchar_t* test)
{
    return std::wstring(L"Local\\QuintavelTest.") + test + L"." + std::to_wstring(GetCurrentProcessId());
}

// The mutex belongs to a thread: a second copy is played by another thread.
TEST(Win32SingleInstanceTest, ASecondCopyFindsTheMutexHeldAndSignalsTheFirstToShow)
{
    const std::wstring name = UniqueName(L"Second");
    Win32SingleInstance::Outcome outcome {};
    std::unique_ptr<Win32SingleInstance::Mutex> first = Win32SingleInstance::TakeSingleInstance(name, outcome);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(outcome, Win32SingleInstance::Outcome::Owned);

    HANDLE shown = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::atomic<int> requests { 0 };
    auto listener = Win32SingleInstance::ListenForShowRequests(name + L".Show", [&] {
        ++requests;
        SetEvent(shown);
    });
    ASSERT_NE(listener, nullptr);

    for (int copy = 1; copy <= 2; ++copy) {
        std::thread second([&] {
            Win32SingleInstance::Outcome secondOutcome {};
            EXPECT_EQ(Win32SingleInstance::TakeSingleInstance(name, secondOutcome), nullptr);
            EXPECT_EQ(secondOutcome, Win32SingleInstance::Outcome::HeldByOther);
            Win32SingleInstance::AskRunningCopyToShow(name + L".Show");
        });
        second.join();
        ASSERT_EQ(WaitForSingleObject(shown, 10'000), WAIT_OBJECT_0) << "copy " << copy;
        EXPECT_EQ(requests.load(), copy) << "each request shows the window once";
    }
    listener.reset();
    CloseHandle(shown);

    first->Release();
    std::thread later([&] {
        Win32SingleInstance::Outcome laterOutcome {};
        auto owned = Win32SingleInstance::TakeSingleInstance(name, laterOutcome);
        EXPECT_NE(owned, nullptr) << "the lock is free again after the first copy released it";
    });
    later.join();
}

TEST(Win32SingleInstanceTest, AMutexAbandonedByAThreadThatEndedCountsAsOwned)
{
    const std::wstring name = UniqueName(L"Abandoned");
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    ASSERT_NE(mutex, nullptr);
    std::thread taker([&] { EXPECT_TRUE(Win32SingleInstance::Acquire(mutex, std::chrono::milliseconds(0))); });
    taker.join(); // ends without releasing
    EXPECT_TRUE(Win32SingleInstance::Acquire(mutex, std::chrono::milliseconds(1000)));
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

TEST(Win32SingleInstanceTest, AskingWhenNoCopyRunsDoesNothing)
{
    Win32SingleInstance::AskRunningCopyToShow(UniqueName(L"Nobody") + L".Show");
    SUCCEED();
}

} // namespace

#include "ChildProcess.h"

#include "TestWindow.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace qv::test {

namespace {
constexpr const char* Mode = "--child-of";

// Event names unique to this parent and child.
std::wstring EventName(const std::wstring& tag, const std::wstring& what)
{
    return L"Local\\qv-win-test-" + tag + L"-" + what;
}

bool Signalled(HANDLE handle)
{
    return WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
}
} // namespace

ChildProcess::ChildProcess(HWND parent)
{
    static std::atomic<int> counter { 0 };
    const std::wstring tag = std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    m_readyEvent = CreateEventW(nullptr, TRUE, FALSE, EventName(tag, L"ready").c_str());
    m_quitEvent = CreateEventW(nullptr, TRUE, FALSE, EventName(tag, L"quit").c_str());

    std::wstring command = L"\"" + OwnExecutablePath() + L"\" --child-of " + tag + L" "
        + std::to_wstring(reinterpret_cast<std::uintptr_t>(parent));
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process))
        return;
    m_ready = PumpUntil(
                  [this] { return Signalled(m_readyEvent) || Signalled(m_process.hProcess); }, std::chrono::seconds(30))
        && Signalled(m_readyEvent);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : m_process(std::exchange(other.m_process, {}))
    , m_readyEvent(std::exchange(other.m_readyEvent, nullptr))
    , m_quitEvent(std::exchange(other.m_quitEvent, nullptr))
    , m_ready(other.m_ready)
{
}

ChildProcess::~ChildProcess()
{
    if (m_process.hProcess != nullptr) {
        SetEvent(m_quitEvent);
        if (!PumpUntil([this] { return Signalled(m_process.hProcess); }, std::chrono::seconds(10)))
            TerminateProcess(m_process.hProcess, 1);
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }
    for (HANDLE event : { m_readyEvent, m_quitEvent }) {
        if (event != nullptr)
            CloseHandle(event);
    }
}

ChildProcess ChildProcess::ChildOf(HWND parent)
{
    return ChildProcess(parent);
}

int ChildProcess::RunIfChild(int argc, char** argv)
{
    if (argc < 4 || std::strcmp(argv[1], Mode) != 0)
        return -1;
    const std::wstring tag(argv[2], argv[2] + std::strlen(argv[2]));
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, EventName(tag, L"ready").c_str());
    HANDLE quit = OpenEventW(SYNCHRONIZE, FALSE, EventName(tag, L"quit").c_str());
    if (ready == nullptr || quit == nullptr)
        return 2;
    const auto parent = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::strtoull(argv[3], nullptr, 10)));
    HWND window = CreateWindowExW(0, L"STATIC", L"hosted", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr)
        return 3;
    SetEvent(ready);
    PumpUntil([quit] { return Signalled(quit); }, std::chrono::seconds(60));
    DestroyWindow(window);
    return 0;
}

} // namespace qv::test

#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <string>
#include <windows.h>

namespace qv::test {

// A second copy of this test program that owns a child window of one of our windows, as a hosted
// store app owns a child of its frame. Runs until the object is destroyed. The waits pump this
// thread's messages: creating and destroying a child window notifies its parent synchronously.
class ChildProcess {
public:
    static ChildProcess ChildOf(HWND parent);

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ~ChildProcess();

    // Whether the child started and its window is up (bounded wait).
    bool Ready() const { return m_ready; }
    DWORD ProcessId() const { return m_process.dwProcessId; }

    // Entry of the child side; answers the exit code when argv names the child mode, else -1.
    static int RunIfChild(int argc, char** argv);

private:
    explicit ChildProcess(HWND parent);

    PROCESS_INFORMATION m_process {};
    HANDLE m_readyEvent = nullptr;
    HANDLE m_quitEvent = nullptr;
    bool m_ready = false;
};

} // namespace qv::test

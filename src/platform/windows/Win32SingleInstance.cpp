#include "Win32SingleInstance.h"

#include <windows.h>

namespace qv {

Win32SingleInstance::Mutex::Mutex(void* handle)
    : m_handle(handle)
{
}

Win32SingleInstance::Mutex::~Mutex()
{
    Release();
}

void Win32SingleInstance::Mutex::Release()
{
    if (m_handle != nullptr) {
        ReleaseMutex(m_handle);
        CloseHandle(m_handle);
        m_handle = nullptr;
    }
}

bool Win32SingleInstance::Acquire(void* mutex, std::chrono::milliseconds timeout)
{
    const DWORD result = WaitForSingleObject(mutex, static_cast<DWORD>(timeout.count()));
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

std::unique_ptr<Win32SingleInstance::Mutex> Win32SingleInstance::TakeSingleInstance(
    const std::wstring& name, Outcome& outcome)
{
    HANDLE handle = CreateMutexW(nullptr, FALSE, name.c_str());
    if (handle == nullptr) {
        outcome = Outcome::Refused; // e.g. access denied: the object belongs to another account
        return nullptr;
    }
    if (!Acquire(handle, std::chrono::milliseconds(0))) {
        CloseHandle(handle);
        outcome = Outcome::HeldByOther;
        return nullptr;
    }
    outcome = Outcome::Owned;
    return std::make_unique<Mutex>(handle);
}

void Win32SingleInstance::AskRunningCopyToShow(const std::wstring& eventName)
{
    HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, eventName.c_str());
    if (event == nullptr) {
        return;
    }
    SetEvent(event);
    CloseHandle(event);
}

std::unique_ptr<Win32SingleInstance::ShowListener> Win32SingleInstance::ListenForShowRequests(
    const std::wstring& eventName, std::function<void()> onShow)
{
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, eventName.c_str()); // auto-reset, not set
    if (event == nullptr) {
        return nullptr;
    }
    return std::make_unique<ShowListener>(event, std::move(onShow));
}

Win32SingleInstance::ShowListener::ShowListener(void* event, std::function<void()> onShow)
    : m_event(event)
    , m_onShow(std::move(onShow))
{
    // No WT_EXECUTEONLYONCE: the wait re-arms itself after every signal.
    HANDLE wait = nullptr;
    if (RegisterWaitForSingleObject(&wait, m_event, &ShowListener::OnSignal, this, INFINITE, WT_EXECUTEDEFAULT)) {
        m_wait = wait;
    }
}

Win32SingleInstance::ShowListener::~ShowListener()
{
    if (m_wait != nullptr) {
        UnregisterWaitEx(m_wait, INVALID_HANDLE_VALUE); // waits for a running callback
    }
    CloseHandle(m_event);
}

void __stdcall Win32SingleInstance::ShowListener::OnSignal(void* context, unsigned char timedOut)
{
    auto* self = static_cast<ShowListener*>(context);
    if (timedOut == 0 && self->m_onShow) {
        try {
            self->m_onShow();
        } catch (...) {
            // A callback error must not end the pool thread; the request is lost, the next one counts.
        }
    }
}

} // namespace qv

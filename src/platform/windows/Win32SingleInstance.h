#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace qv {

// One running copy per session and mode on Windows: a named mutex ("Local\Quintavel.SingleInstance",
// with ".Sim" for the scratch runs) held by the running copy's main thread, and a named auto-reset
// event (the mutex's name + ".Show") on which a later copy asks the running one to show its window.
// Plain Win32 and standard C++; no Qt.
class Win32SingleInstance {
public:
    // The owned mutex; released and closed when destroyed, on the thread that took it.
    class Mutex {
    public:
        explicit Mutex(void* handle);
        ~Mutex();
        Mutex(const Mutex&) = delete;
        Mutex& operator=(const Mutex&) = delete;
        // Releases ownership and closes the handle now. Only on the owning thread.
        void Release();

    private:
        void* m_handle;
    };

    // Waits on the show event on the thread pool for as long as it lives; each signal runs the
    // callback once on a pool thread (the caller posts to its UI thread from there).
    class ShowListener {
    public:
        ShowListener(void* event, std::function<void()> onShow);
        ~ShowListener(); // stops waiting and waits for a callback that runs
        ShowListener(const ShowListener&) = delete;
        ShowListener& operator=(const ShowListener&) = delete;

    private:
        static void __stdcall OnSignal(void* context, unsigned char timedOut);

        void* m_event;
        void* m_wait = nullptr;
        std::function<void()> m_onShow;
    };

    enum class Outcome { Owned, HeldByOther, Refused };

    // Creates or opens the named mutex without taking it, then takes it without waiting. Owned: the
    // mutex; held by another process: none (handle closed); access refused: none with Refused.
    static std::unique_ptr<Mutex> TakeSingleInstance(const std::wstring& name, Outcome& outcome);
    // Whether the calling thread now owns the mutex; one abandoned by a process that ended counts as
    // owned. For the data mover's bounded wait (30 s).
    static bool Acquire(void* mutex, std::chrono::milliseconds timeout);
    // Sets the running copy's show event once; nothing when it does not exist.
    static void AskRunningCopyToShow(const std::wstring& eventName);
    // Creates (or opens) the auto-reset show event and listens on it; none when it cannot be made.
    static std::unique_ptr<ShowListener> ListenForShowRequests(
        const std::wstring& eventName, std::function<void()> onShow);
};

} // namespace qv

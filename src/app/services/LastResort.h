#pragma once

#include <QApplication>
#include <functional>

namespace qv {

// The program's last-resort error handlers. An error that escapes a posted UI job, a timer slot or
// an event handler is logged as "error on the UI thread, app kept running" and the program goes on;
// one that escapes a worker task is logged as "unobserved task exception"; one that nothing catches
// anywhere is logged as "unhandled exception" before the process ends as C++ ends it.
class LastResort {
public:
    LastResort() = delete;

    static constexpr const char* kUiThreadMessage = "error on the UI thread, app kept running";
    static constexpr const char* kWorkerMessage = "unobserved task exception";
    static constexpr const char* kUnhandledMessage = "unhandled exception";

    // std::set_terminate: logs the current exception, if any, then aborts.
    static void InstallTerminateHandler();

    // Runs a job of the UI thread (a posted job, a timer slot); an error is logged, not thrown.
    static void RunUiJob(const std::function<void()>& job) noexcept;
    // Runs a worker task; an error is logged, not thrown.
    static void RunWorkerTask(const std::function<void()>& task) noexcept;
    // A job that runs through RunUiJob.
    static std::function<void()> UiJob(std::function<void()> job);
};

// The application object: Qt Widgets (for the tray icon and its menu) with an event dispatch that
// keeps an escaped error out of Qt's event loop.
class QuintavelApplication final : public QApplication {
    Q_OBJECT

public:
    QuintavelApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace qv

#include "LastResort.h"

#include "common/Log.h"

#include <cstdlib>
#include <exception>

namespace qv {

void LastResort::InstallTerminateHandler()
{
    std::set_terminate([] {
        const std::exception_ptr error = std::current_exception();
        if (error) {
            Log::Error(QString::fromLatin1(kUnhandledMessage), error);
        } else {
            Log::Error(QString::fromLatin1(kUnhandledMessage));
        }
        std::abort();
    });
}

void LastResort::RunUiJob(const std::function<void()>& job) noexcept
{
    try {
        job();
    } catch (...) {
        Log::Error(QString::fromLatin1(kUiThreadMessage), std::current_exception());
    }
}

void LastResort::RunWorkerTask(const std::function<void()>& task) noexcept
{
    try {
        task();
    } catch (...) {
        Log::Error(QString::fromLatin1(kWorkerMessage), std::current_exception());
    }
}

std::function<void()> LastResort::UiJob(std::function<void()> job)
{
    return [job = std::move(job)] { RunUiJob(job); };
}

QuintavelApplication::QuintavelApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool QuintavelApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Log::Error(QString::fromLatin1(LastResort::kUiThreadMessage), std::current_exception());
        return false;
    }
}

} // namespace qv

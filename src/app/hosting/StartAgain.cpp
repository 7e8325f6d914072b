#include "StartAgain.h"

#include "services/BlockStanding.h"

#include <QByteArray>
#include <atomic>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ; // NOLINT(readability-redundant-declaration): POSIX declares it nowhere else

namespace qv {

namespace {

std::atomic<bool> g_armed { false };
std::string g_executable; // written once by Arm, before the handler can run
std::vector<std::string> g_arguments;

// Runs at exit(): no Qt, no allocation of note beyond the argument vectors, no logging (the log's lock may
// be held by the thread that called exit).
void StartAgainAtExit()
{
    if (!g_armed.load() || !BlockStanding::Any() || g_executable.empty()) {
        return;
    }
    std::vector<char*> argv;
    argv.push_back(g_executable.data());
    for (std::string& argument : g_arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    static char marker[] = "QNTV_STARTED_AGAIN=1";
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        envp.push_back(*entry);
    }
    envp.push_back(marker);
    envp.push_back(nullptr);
    pid_t child = 0;
    posix_spawn(&child, g_executable.c_str(), nullptr, nullptr, argv.data(), envp.data());
}

} // namespace

void StartAgain::Arm(const QStringList& arguments)
{
    static const bool registered = [] { return std::atexit(StartAgainAtExit) == 0; }();
    if (!registered) {
        return;
    }
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return;
    }
    g_executable.assign(path, static_cast<std::size_t>(length));
    g_arguments.clear();
    for (const QString& argument : arguments) {
        g_arguments.push_back(argument.toStdString());
    }
    g_armed.store(true);
}

void StartAgain::Disarm() noexcept
{
    g_armed.store(false);
}

bool StartAgain::IsStartedAgain()
{
    return qEnvironmentVariableIsSet(kEnvironment);
}

} // namespace qv

#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// A private X server for the test program: Xvfb on a free display number (it picks one and reports it
// through -displayfd), no TCP, started once before the first test and stopped after the last. DISPLAY
// points to it for the whole run. When Xvfb is not installed, available() is false and the tests skip.
class XvfbServer final : public ::testing::Environment {
public:
    static bool available() { return s_display != nullptr && !s_display->empty(); }
    // Xvfb is not installed: the tests skip. (One that is installed but does not start fails them.)
    static bool missing() { return s_missing; }

    void SetUp() override
    {
        // The hook and the probe's D-Bus queries need an application object; the D-Bus address names
        // no bus, so the probe's lock query finds no screen saver.
        static int argc = 1;
        static char name[] = "platform_x11_tests";
        static char* argv[] = { name, nullptr };
        m_app = std::make_unique<QCoreApplication>(argc, argv);
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quintavel-test-bus");

        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        // The write end is handed to Xvfb (without close-on-exec), the read end stays here.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        const std::vector<std::string> args
            = { "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-noreset", "-screen", "0", "1024x768x24" };
        std::vector<char*> argvX;
        for (const std::string& arg : args) {
            argvX.push_back(const_cast<char*>(arg.c_str()));
        }
        argvX.push_back(nullptr);
        const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argvX.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            s_missing = spawned == ENOENT;
            close(fds[0]);
            m_pid = -1;
            return;
        }
        std::string number;
        pollfd readable { fds[0], POLLIN, 0 };
        // Xvfb writes the number and a line end once it accepts connections; 10 s at most.
        while (number.find('\n') == std::string::npos && poll(&readable, 1, 10'000) > 0) {
            char buffer[16];
            const ssize_t got = read(fds[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            number.append(buffer, static_cast<std::size_t>(got));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            stop();
            return;
        }
        number.erase(number.find('\n'));
        s_display = std::make_unique<std::string>(":" + number);
        qputenv("DISPLAY", QByteArray::fromStdString(*s_display));
    }

    void TearDown() override
    {
        stop();
        m_app.reset();
    }

    static std::unique_ptr<std::string> s_display;
    static bool s_missing;

private:
    void stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) { }
            m_pid = -1;
        }
        s_display.reset();
    }

    pid_t m_pid = -1;
    std::unique_ptr<QCoreApplication> m_app;
};

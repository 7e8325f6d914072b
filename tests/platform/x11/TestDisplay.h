#pragma once

#include "XvfbServer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

// The test's own client of the private X server: it makes windows, sets their titles and process
// ids, and plays the window manager by writing _NET_ACTIVE_WINDOW on the root itself.
class TestDisplay {
public:
    TestDisplay()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection) == 0) {
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        }
    }
    ~TestDisplay() { xcb_disconnect(m_connection); }
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    bool ok() const { return xcb_connection_has_error(m_connection) == 0 && m_root != 0; }
    xcb_connection_t* get() const { return m_connection; }
    xcb_window_t root() const { return m_root; }

    xcb_atom_t atom(const char* name) const
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection,
            xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : 0;
        std::free(reply);
        return atom;
    }

    xcb_window_t createWindow(
        std::int16_t x = 0, std::int16_t y = 0, std::uint16_t width = 100, std::uint16_t height = 100, bool map = false)
    {
        const xcb_window_t window = xcb_generate_id(m_connection);
        // Override-redirect: no window manager runs, and the position must be taken as given.
        const std::uint32_t values[] = { 1 };
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, x, y, width, height, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, values);
        if (map) {
            xcb_map_window(m_connection, window);
        }
        sync();
        return window;
    }

    void destroyWindow(xcb_window_t window)
    {
        xcb_destroy_window(m_connection, window);
        sync();
    }

    void setText(xcb_window_t window, const char* property, const char* type, const QByteArray& value)
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom(property), atom(type), 8,
            static_cast<std::uint32_t>(value.size()), value.constData());
        sync();
    }
    void setTitle(xcb_window_t window, const QString& title)
    {
        setText(window, "_NET_WM_NAME", "UTF8_STRING", title.toUtf8());
    }
    void setPid(xcb_window_t window, std::uint32_t pid)
    {
        xcb_change_property(
            m_connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
        sync();
    }
    // Writes the root's _NET_ACTIVE_WINDOW (again, when it already names the window).
    void setActive(xcb_window_t window)
    {
        xcb_change_property(
            m_connection, XCB_PROP_MODE_REPLACE, m_root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1, &window);
        sync();
    }
    void clearActive()
    {
        xcb_delete_property(m_connection, m_root, atom("_NET_ACTIVE_WINDOW"));
        sync();
    }

    // Moves the pointer through the XTEST extension: input as far as the idle counter is concerned.
    void fakeInput(std::int16_t x)
    {
        xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, x, 10, 0);
        sync();
    }

    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
};

// Runs the Qt event loop until the condition holds or the time is up; answers the condition.
inline bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limit.count()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// Skips the test when Xvfb is not installed; fails it when the server did not start.
#define REQUIRE_XVFB()                                                                                                 \
    do {                                                                                                               \
        if (XvfbServer::missing()) {                                                                                   \
            GTEST_SKIP() << "Xvfb is not installed";                                                                   \
        }                                                                                                              \
        ASSERT_TRUE(XvfbServer::available()) << "Xvfb did not start";                                                  \
    } while (false)

#include "linux/X11Focus.h"

#include "TestDisplay.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

class X11FocusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_XVFB();
        ASSERT_TRUE(m_display.ok());
        ASSERT_TRUE(m_wm.ok());
        // The test plays the window manager: it receives the requests sent to the root.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        xcb_generic_error_t* error = xcb_request_check(
            m_wm.get(), xcb_change_window_attributes_checked(m_wm.get(), m_wm.root(), XCB_CW_EVENT_MASK, &mask));
        ASSERT_EQ(error, nullptr);
    }

    void TearDown() override
    {
        const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
        xcb_change_window_attributes(m_wm.get(), m_wm.root(), XCB_CW_EVENT_MASK, &none);
        m_wm.sync();
    }

    // The next _NET_ACTIVE_WINDOW request that reached the window manager, within the time limit.
    std::optional<xcb_client_message_event_t> nextActivationRequest()
    {
        const xcb_atom_t activeAtom = m_wm.atom("_NET_ACTIVE_WINDOW");
        std::optional<xcb_client_message_event_t> found;
        waitFor([&] {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_wm.get())) {
                if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
                    const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                    if (message->type == activeAtom && !found) {
                        found = *message;
                    }
                }
                std::free(event);
            }
            return found.has_value();
        });
        return found;
    }

    TestDisplay m_display;
    TestDisplay m_wm;
    X11Focus m_focus;
};

TEST_F(X11FocusTest, AsksTheWindowManagerAndTakesTheInputFocus)
{
    const xcb_window_t before = m_display.createWindow(0, 0, 50, 50, true);
    const xcb_window_t target = m_display.createWindow(10, 10, 50, 50, true);
    m_display.setActive(before);

    m_focus.ForceForeground(target);

    const std::optional<xcb_client_message_event_t> request = nextActivationRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->window, target);
    EXPECT_EQ(request->data.data32[0], 2u); // from a pager
    EXPECT_EQ(request->data.data32[2], before);

    xcb_get_input_focus_reply_t* focus
        = xcb_get_input_focus_reply(m_display.get(), xcb_get_input_focus(m_display.get()), nullptr);
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->focus, target);
    std::free(focus);
}

TEST_F(X11FocusTest, DoesNothingForNoWindowOrTheActiveOne)
{
    const xcb_window_t active = m_display.createWindow(0, 0, 50, 50, true);
    const xcb_window_t other = m_display.createWindow(0, 0, 50, 50, true);
    m_display.setActive(active);
    m_focus.ForceForeground(0);
    m_focus.ForceForeground(active);
    // Requests arrive in order: the first one seen must be the one for the other window.
    m_focus.ForceForeground(other);
    const std::optional<xcb_client_message_event_t> request = nextActivationRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->window, other);
}

TEST_F(X11FocusTest, WindowCentre)
{
    // The rectangle (100, 50, 301, 151): its centre is (200, 100).
    const xcb_window_t window = m_display.createWindow(100, 50, 201, 101);
    EXPECT_EQ(m_focus.GetWindowCenter(window), QPoint(200, 100));
    m_display.destroyWindow(window);
    EXPECT_EQ(m_focus.GetWindowCenter(window), std::nullopt);
    EXPECT_EQ(m_focus.GetWindowCenter(0), std::nullopt);
}

} // namespace

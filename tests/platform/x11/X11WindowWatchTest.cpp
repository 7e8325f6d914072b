#include "linux/X11WindowWatch.h"

#include "TestDisplay.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

using namespace qv;

namespace {

// Windows of another process than this one.
constexpr std::uint32_t kOtherPid = 1;

class X11WindowWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_XVFB();
        ASSERT_TRUE(m_display.ok());
        m_window = m_display.createWindow(10, 20, 300, 200, true);
        m_watch = std::make_unique<X11WindowWatch>([this] { ++m_reports; });
        m_watch->Watch(m_window);
        m_display.sync();
        QCoreApplication::processEvents();
        m_reports = 0;
    }

    // Whether a report arrives for what was done last.
    bool Reported()
    {
        const bool reported = waitFor([&] { return m_reports > 0; }, std::chrono::seconds(2));
        m_reports = 0;
        return reported;
    }

    void SetAtoms(xcb_window_t window, const char* property, const std::vector<const char*>& names)
    {
        std::vector<xcb_atom_t> atoms;
        for (const char* name : names) {
            atoms.push_back(m_display.atom(name));
        }
        xcb_change_property(m_display.get(), XCB_PROP_MODE_REPLACE, window, m_display.atom(property), XCB_ATOM_ATOM, 32,
            static_cast<std::uint32_t>(atoms.size()), atoms.data());
        m_display.sync();
    }
    // Plays the window manager's _NET_CLIENT_LIST_STACKING, bottom to top.
    void SetStacking(const std::vector<xcb_window_t>& windows)
    {
        xcb_change_property(m_display.get(), XCB_PROP_MODE_REPLACE, m_display.root(),
            m_display.atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 32,
            static_cast<std::uint32_t>(windows.size()), windows.data());
        m_display.sync();
    }

    TestDisplay m_display;
    xcb_window_t m_window = 0;
    int m_reports = 0;
    std::unique_ptr<X11WindowWatch> m_watch;
};

TEST_F(X11WindowWatchTest, ReportsWhatOtherClientsDoToAWatchedWindowAndReadsItsState)
{
    std::optional<X11WindowWatch::WindowState> state = m_watch->Read(m_window);
    ASSERT_TRUE(state.has_value());
    EXPECT_TRUE(state->Exists);
    EXPECT_TRUE(state->Viewable);
    EXPECT_FALSE(state->Hidden);
    EXPECT_EQ(state->Area, QRect(10, 20, 300, 200));

    const std::uint32_t moveTo[] = { 400, 50 };
    xcb_configure_window(m_display.get(), m_window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, moveTo);
    m_display.sync();
    EXPECT_TRUE(Reported()) << "moved";
    EXPECT_EQ(m_watch->Read(m_window)->Area, QRect(400, 50, 300, 200));

    SetAtoms(m_window, "_NET_WM_STATE", { "_NET_WM_STATE_HIDDEN" });
    EXPECT_TRUE(Reported()) << "hidden";
    EXPECT_TRUE(m_watch->Read(m_window)->Hidden);
    SetAtoms(m_window, "_NET_WM_STATE", {});
    EXPECT_TRUE(Reported());
    EXPECT_FALSE(m_watch->Read(m_window)->Hidden);

    // ICCCM WM_STATE: IconicState (3), no icon window.
    const std::uint32_t iconic[] = { 3, 0 };
    xcb_change_property(m_display.get(), XCB_PROP_MODE_REPLACE, m_window, m_display.atom("WM_STATE"),
        m_display.atom("WM_STATE"), 32, 2, iconic);
    m_display.sync();
    EXPECT_TRUE(Reported()) << "iconic";
    EXPECT_TRUE(m_watch->Read(m_window)->Hidden);

    xcb_unmap_window(m_display.get(), m_window);
    m_display.sync();
    EXPECT_TRUE(Reported()) << "unmapped";
    EXPECT_FALSE(m_watch->Read(m_window)->Viewable);

    m_display.destroyWindow(m_window);
    EXPECT_TRUE(Reported()) << "destroyed";
    state = m_watch->Read(m_window);
    ASSERT_TRUE(state.has_value());
    EXPECT_FALSE(state->Exists);
    EXPECT_FALSE(state->Viewable);
    EXPECT_TRUE(state->Area.isEmpty());
}

TEST_F(X11WindowWatchTest, ReportsTheActiveWindowAndTheStackingChangingButNotOtherWindowsOrProperties)
{
    const xcb_window_t other = m_display.createWindow(0, 0, 50, 50, true);
    m_display.setActive(other);
    EXPECT_TRUE(Reported()) << "active window";
    EXPECT_EQ(m_watch->ActiveWindow(), static_cast<std::int64_t>(other));
    SetStacking({ m_window, other });
    EXPECT_TRUE(Reported()) << "stacking";

    xcb_unmap_window(m_display.get(), other);
    m_display.setTitle(m_window, QStringLiteral("a title"));
    m_watch->Unwatch(m_window);
    xcb_unmap_window(m_display.get(), m_window);
    m_display.sync();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Reported());
}

TEST_F(X11WindowWatchTest, IsCoveredOnlyByAViewableOverlappingWindowOfAnotherProcessAboveItThatIsNoDock)
{
    const QRect area(10, 20, 300, 200);
    const xcb_window_t game = m_display.createWindow(100, 100, 50, 50, true);
    m_display.setPid(game, kOtherPid);
    const xcb_window_t own = m_display.createWindow(100, 100, 50, 50, true);
    m_display.setPid(own, static_cast<std::uint32_t>(getpid()));
    const xcb_window_t dock = m_display.createWindow(100, 100, 50, 50, true);
    m_display.setPid(dock, kOtherPid);
    SetAtoms(dock, "_NET_WM_WINDOW_TYPE", { "_NET_WM_WINDOW_TYPE_DOCK" });
    const xcb_window_t aside = m_display.createWindow(600, 600, 50, 50, true);
    m_display.setPid(aside, kOtherPid);

    struct Case {
        const char* Name;
        std::vector<xcb_window_t> Stacking;
        bool Covered;
    };
    const Case cases[] = {
        { "game above", { m_window, game }, true },
        { "game below", { game, m_window }, false },
        { "own window above", { m_window, own }, false },
        { "dock above", { m_window, dock }, false },
        { "window aside above", { m_window, aside }, false },
        { "not stacked", { game }, false },
    };
    for (const Case& c : cases) {
        SetStacking(c.Stacking);
        EXPECT_EQ(m_watch->CoveredByOther(m_window, area), c.Covered) << c.Name;
    }
    SetStacking({ m_window, game });
    xcb_unmap_window(m_display.get(), game);
    m_display.sync();
    EXPECT_FALSE(m_watch->CoveredByOther(m_window, area)) << "game unmapped";
}

TEST_F(X11WindowWatchTest, NothingForIdsOutsideTheXRange)
{
    EXPECT_FALSE(m_watch->Read(0).has_value());
    EXPECT_FALSE(m_watch->Read(std::int64_t { UINT32_MAX } + 1).has_value());
    EXPECT_FALSE(m_watch->CoveredByOther(-1, QRect(0, 0, 10, 10)));
    m_watch->Watch(0);
    m_watch->Raise(0);
}

} // namespace

#include "linux/X11GlobalShortcut.h"

#include "TestDisplay.h"
#include "linux/XcbConnection.h"

#include <gtest/gtest.h>
#include <initializer_list>

using namespace qv;

namespace {

constexpr std::uint32_t kControl = 0xffe3; // Control_L
constexpr std::uint32_t kShift = 0xffe1; // Shift_L
constexpr std::uint32_t kAlt = 0xffe9; // Alt_L
constexpr std::uint32_t kCapsLock = 0xffe5;
constexpr std::uint32_t kLetterB = 'b';

// The shortcut Ctrl+Shift+B held by the program, and key presses played through XTEST as a keyboard
// would send them, with no window manager and the focus on the root.
class X11GlobalShortcutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_XVFB();
        ASSERT_TRUE(m_display.ok());
        ASSERT_TRUE(m_keys.ok());
    }

    void TearDown() override { m_shortcut.reset(); }

    bool RegisterCtrlShiftB()
    {
        return m_shortcut->Register(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier, [this] { ++m_presses; });
    }

    // Presses the keys in order and lets them go in reverse order.
    void Chord(std::initializer_list<std::uint32_t> keysyms)
    {
        for (const std::uint32_t keysym : keysyms) {
            Key(XCB_KEY_PRESS, keysym);
        }
        for (auto it = std::rbegin(keysyms); it != std::rend(keysyms); ++it) {
            Key(XCB_KEY_RELEASE, *it);
        }
    }

    void Key(std::uint8_t type, std::uint32_t keysym)
    {
        const std::optional<xcb_keycode_t> code = m_keys.keycodeOf(keysym);
        ASSERT_TRUE(code.has_value()) << "no key for keysym " << keysym;
        xcb_test_fake_input(m_display.get(), type, *code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        m_display.sync();
    }

    // Exactly one more press than before arrives for a real Ctrl+Shift+B, so nothing came before it.
    void ExpectNoPressSoFar(const char* what)
    {
        const int before = m_presses;
        Chord({ kControl, kShift, kLetterB });
        ASSERT_TRUE(waitFor([&] { return m_presses > before; })) << what;
        QCoreApplication::processEvents();
        EXPECT_EQ(m_presses, before + 1) << what;
    }

    TestDisplay m_display;
    XcbConnection m_keys;
    std::unique_ptr<X11GlobalShortcut> m_shortcut = std::make_unique<X11GlobalShortcut>();
    int m_presses = 0;
};

TEST_F(X11GlobalShortcutTest, ReportsItsCombinationWhateverHasTheFocus)
{
    ASSERT_TRUE(RegisterCtrlShiftB());
    Chord({ kControl, kShift, kLetterB });
    ASSERT_TRUE(waitFor([&] { return m_presses == 1; }));
}

TEST_F(X11GlobalShortcutTest, OnlyTheExactModifiersCount)
{
    ASSERT_TRUE(RegisterCtrlShiftB());
    Chord({ kControl, kLetterB });
    Chord({ kShift, kLetterB });
    Chord({ kLetterB });
    Chord({ kControl, kShift, kAlt, kLetterB });
    ExpectNoPressSoFar("other modifiers");
}

TEST_F(X11GlobalShortcutTest, CapsLockDoesNotChangeTheCombination)
{
    ASSERT_TRUE(RegisterCtrlShiftB());
    Chord({ kCapsLock }); // on
    Chord({ kControl, kShift, kLetterB });
    const bool arrived = waitFor([&] { return m_presses == 1; });
    Chord({ kCapsLock }); // off again for the next test
    EXPECT_TRUE(arrived);
}

TEST_F(X11GlobalShortcutTest, UnregisterAndReplacementLetTheOldCombinationGo)
{
    ASSERT_TRUE(RegisterCtrlShiftB());
    m_shortcut->Unregister();
    Chord({ kControl, kShift, kLetterB });
    ASSERT_TRUE(m_shortcut->Register(Qt::Key_F7, Qt::AltModifier, [this] { m_presses += 100; }));
    Chord({ kControl, kShift, kLetterB });
    Chord({ kAlt, 0xffc4 }); // F7
    ASSERT_TRUE(waitFor([&] { return m_presses == 100; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_presses, 100);
}

TEST_F(X11GlobalShortcutTest, ACombinationAnotherProgramHoldsIsRefused)
{
    const std::optional<xcb_keycode_t> b = m_keys.keycodeOf(kLetterB);
    ASSERT_TRUE(b.has_value());
    xcb_grab_key(m_display.get(), 1, m_display.root(), XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT, *b,
        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    m_display.sync();
    EXPECT_FALSE(RegisterCtrlShiftB());
    xcb_ungrab_key(m_display.get(), *b, m_display.root(), XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT);
    m_display.sync();
    EXPECT_TRUE(RegisterCtrlShiftB()) << "nothing was left held by the refused attempt";
}

TEST(X11GlobalShortcutKeys, MapsTheToolkitsKeysAndModifiers)
{
    EXPECT_EQ(X11GlobalShortcut::KeysymOf(Qt::Key_B), 0x42U);
    EXPECT_EQ(X11GlobalShortcut::KeysymOf(Qt::Key_5), 0x35U);
    EXPECT_EQ(X11GlobalShortcut::KeysymOf(Qt::Key_F1), 0xffbeU);
    EXPECT_EQ(X11GlobalShortcut::KeysymOf(Qt::Key_F12), 0xffc9U);
    EXPECT_EQ(X11GlobalShortcut::KeysymOf(Qt::Key_Home), 0xff50U);
    EXPECT_FALSE(X11GlobalShortcut::KeysymOf(Qt::Key_VolumeUp).has_value());
    EXPECT_EQ(X11GlobalShortcut::ModifierMaskOf(Qt::ControlModifier | Qt::ShiftModifier),
        XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT);
    EXPECT_EQ(X11GlobalShortcut::ModifierMaskOf(Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier),
        XCB_MOD_MASK_1 | XCB_MOD_MASK_4);
}

} // namespace

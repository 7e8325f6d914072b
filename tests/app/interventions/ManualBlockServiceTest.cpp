#include "services/ManualBlockService.h"

#include "InterventionFakes.h"
#include "app/services/ServicesFixture.h"
#include "app/viewmodels/LogCapture.h"
#include "interaction/IGlobalShortcut.h"
#include "storage/AppDatabase.h"
#include "storage/SettingKeys.h"

#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

using testing::FakePromptFactory;
using testing::FakeWindowService;

// Holds what the service registered, and can press it.
class FakeGlobalShortcut final : public IGlobalShortcut {
public:
    bool Register(Qt::Key key, Qt::KeyboardModifiers modifiers, std::function<void()> pressed) override
    {
        Registered = QKeyCombination(modifiers, key);
        m_pressed = std::move(pressed);
        return Available;
    }
    void Unregister() override
    {
        Registered.reset();
        m_pressed = nullptr;
    }
    void Press() const
    {
        if (m_pressed) {
            m_pressed();
        }
    }

    bool Available = true;
    std::optional<QKeyCombination> Registered;

private:
    std::function<void()> m_pressed;
};

class ManualBlockServiceTest : public testing::ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        Windows.HoldBlockAnswer = true;
    }
    void TearDown() override
    {
        m_service.reset();
        m_restartedWindows.reset();
        m_restartedDb.reset();
        ServicesFixture::TearDown();
    }

    void Store(const QString& shortcut, int minutes = 5, bool sentence = false)
    {
        ManualBlockConfig config;
        config.KeyboardShortcut = shortcut;
        config.BlockMinutes = minutes;
        config.SentenceEnabled = sentence;
        Settings().SetManualBlock(config);
    }

    ManualBlockService& Service()
    {
        if (!m_service) {
            m_service = std::make_unique<ManualBlockService>(
                Windows, Settings(), Db(), Clock(), Prompts.Factory(), Messages(), &Global);
        }
        return *m_service;
    }

    // The main window's report of a key press.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        Messages().Send(ManualBlockShortcutMessage { key, modifiers });
    }

    void Confirm(bool answer)
    {
        ASSERT_TRUE(Windows.PendingBlockAnswer);
        std::exchange(Windows.PendingBlockAnswer, nullptr)(answer);
    }

    // The stored end as a fresh connection to the file reads it, as the next run would.
    QString StoredEnd() const { return AppDatabase(DbPath()).GetSetting(SettingKeys::ManualBlockEnd); }

    // The program started again on the same file: a service of its own over a database object of its own,
    // with windows of its own; its prompts go to Prompts as well.
    ManualBlockService& Restarted()
    {
        m_service.reset();
        m_restartedDb = std::make_unique<AppDatabase>(DbPath());
        m_restartedWindows = std::make_unique<FakeWindowService>();
        m_service = std::make_unique<ManualBlockService>(
            *m_restartedWindows, Settings(), *m_restartedDb, Clock(), Prompts.Factory(), Messages());
        return *m_service;
    }

    FakeWindowService Windows;
    FakePromptFactory Prompts;
    FakeGlobalShortcut Global;

private:
    std::unique_ptr<AppDatabase> m_restartedDb;
    std::unique_ptr<FakeWindowService> m_restartedWindows;
    std::unique_ptr<ManualBlockService> m_service;
};

TEST_F(ManualBlockServiceTest, WithNothingStoredABlockLastsFiveMinutesWithoutSentenceAndMayBeShakenAway)
{
    Service().Activate();
    ASSERT_EQ(Prompts.Made.size(), 1U);
    const GuardPromptSetup expected { .GroupId = -1003,
        .TargetWindowId = 0,
        .Reason = QStringLiteral("Manual block"),
        .Snooze = SnoozeOffer {},
        .StaySec = 300,
        .SentenceRequired = false,
        .ClosesItself = true,
        .ReasonDetail = QStringLiteral("you turned this on"),
        .ShakeAllowed = true };
    EXPECT_EQ(Prompts.Made.front()->Setup, expected) << Prompts.Made.front()->Setup.toString().toStdString();
    EXPECT_EQ(Windows.Shown.size(), 1U);
    EXPECT_TRUE(Service().IsShowing());
}

TEST_F(ManualBlockServiceTest, TheStoredLengthAndSentenceShapeTheBlock)
{
    Store(QString(), 90, true);
    Service().Activate();
    ASSERT_EQ(Prompts.Made.size(), 1U);
    EXPECT_EQ(Prompts.Made.front()->Setup.StaySec, 5400);
    EXPECT_TRUE(Prompts.Made.front()->Setup.SentenceRequired);
}

TEST_F(ManualBlockServiceTest, AStoredLengthBeyondItsRangeAsksAndBlocksForTheLongestAllowed)
{
    // 35,791,395 minutes is the smallest number whose seconds no longer fit an int; 480 is the page's top.
    Store(QString(), 35'791'395);
    Service().ConfirmAndActivate({});
    EXPECT_EQ(Windows.BlockAsked, std::vector<int> { 480 });
    Confirm(true);
    ASSERT_EQ(Prompts.Made.size(), 1U);
    EXPECT_EQ(Prompts.Made.front()->Setup.StaySec, 480 * 60);
    Prompts.Made.front()->Answer(PromptAnswer::Dismissed);

    Store(QString(), -7);
    Service().Activate();
    ASSERT_EQ(Prompts.Made.size(), 2U);
    EXPECT_EQ(Prompts.Made.back()->Setup.StaySec, 60);
}

TEST_F(ManualBlockServiceTest, OneBlockAtATimeUntilItsAnswer)
{
    Service().Activate();
    Service().Activate();
    EXPECT_EQ(Prompts.Made.size(), 1U);
    Prompts.Made.front()->Answer(PromptAnswer::Dismissed);
    EXPECT_FALSE(Service().IsShowing());
    Service().Activate();
    EXPECT_EQ(Prompts.Made.size(), 2U);
    // A block the program closes without an answer is not showing any more either.
    Prompts.Made.back()->RequestClose();
    EXPECT_FALSE(Service().IsShowing());
}

TEST_F(ManualBlockServiceTest, ARefusedOrFailedWindowLeavesTheServiceIdle)
{
    Windows.Mode = FakeWindowService::PromptMode::Refuse;
    Service().Activate();
    EXPECT_FALSE(Service().IsShowing());

    test::LogCapture log;
    Windows.Mode = FakeWindowService::PromptMode::Throw;
    Service().Activate();
    EXPECT_FALSE(Service().IsShowing());
    ASSERT_EQ(log.errors().size(), 1);
    EXPECT_TRUE(log.errors().front().startsWith(QStringLiteral("manual block failed to open: ")));
}

TEST_F(ManualBlockServiceTest, ConfirmationAsksWithTheStoredMinutesAndBlocksOnlyWhenConfirmed)
{
    Store(QString(), 30);
    int settled = 0;
    Service().ConfirmAndActivate([&settled] { ++settled; });
    EXPECT_EQ(Windows.BlockAsked, std::vector<int> { 30 });
    Confirm(false);
    EXPECT_EQ(settled, 1);
    EXPECT_TRUE(Prompts.Made.empty());
    EXPECT_FALSE(Service().IsShowing());

    Service().ConfirmAndActivate([&settled] { ++settled; });
    Confirm(true);
    EXPECT_EQ(settled, 2);
    EXPECT_EQ(Prompts.Made.size(), 1U);
}

TEST_F(ManualBlockServiceTest, ABlockOutlivesTheProgramWithItsTimeLeftAndItsWayOut)
{
    Store(QString(), 30, true);
    Service().Activate();
    EXPECT_EQ(StoredEnd(), QStringLiteral("2024-03-11T09:30:00.000Z"));

    // The program dies ten minutes and a half second in, without an answer; meanwhile the page's
    // settings changed, which the block already standing does not follow.
    Clock().advance(std::chrono::minutes(10) + std::chrono::milliseconds(500));
    Store(QString(), 5, false);
    ManualBlockService& restarted = Restarted();
    ASSERT_TRUE(restarted.ResumeStoredBlock());
    ASSERT_EQ(Prompts.Made.size(), 2U);
    const GuardPromptSetup& resumed = Prompts.Made.back()->Setup;
    EXPECT_EQ(resumed.GroupId, -1003);
    EXPECT_EQ(resumed.StaySec, 1200) << "the time left, rounded up to whole seconds";
    EXPECT_TRUE(resumed.SentenceRequired);
    EXPECT_TRUE(resumed.ShakeAllowed);
    EXPECT_TRUE(resumed.ClosesItself);
    EXPECT_TRUE(restarted.HasStoredBlock());
    EXPECT_TRUE(restarted.IsShowing());

    // Once the time is up (the prompt's answer), nothing is left for the start after.
    Prompts.Made.back()->Answer(PromptAnswer::Dismissed);
    EXPECT_EQ(StoredEnd(), QString());
    EXPECT_FALSE(Restarted().ResumeStoredBlock());
    EXPECT_FALSE(Restarted().HasStoredBlock());
    EXPECT_EQ(Prompts.Made.size(), 2U);
}

TEST_F(ManualBlockServiceTest, OnlyAnAnswerOrAPassedEndClearsTheStoredBlock)
{
    struct Case {
        const char* name;
        std::function<void()> after;
        bool stillStored;
    };
    const Case cases[] = {
        { "time up or sentence typed", [this] { Prompts.Made.back()->Answer(PromptAnswer::Dismissed); }, false },
        { "mouse shake", [this] { Prompts.Made.back()->Answer(PromptAnswer::Deferred); }, false },
        { "closed by the program", [this] { Prompts.Made.back()->RequestClose(); }, true },
        { "the program killed", [] {}, true },
        { "end passed while the program was away", [this] { Clock().advance(std::chrono::minutes(5)); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db().SetSetting(SettingKeys::ManualBlockEnd, QStringLiteral(""));
        Clock().setUtcNow(QDateTime(QDate(2024, 3, 11), QTime(9, 0), Qt::UTC));
        Prompts.Made.clear();
        ManualBlockService& service = Restarted();
        service.Activate();
        ASSERT_EQ(Prompts.Made.size(), 1U);
        c.after();
        EXPECT_EQ(Restarted().ResumeStoredBlock(), c.stillStored);
        EXPECT_EQ(StoredEnd().isEmpty(), !c.stillStored) << StoredEnd().toStdString();
    }
}

TEST_F(ManualBlockServiceTest, AStoredEndThatCannotHoldIsClearedOrCut)
{
    // A window that cannot be shown stores nothing.
    Windows.Mode = FakeWindowService::PromptMode::Refuse;
    Service().Activate();
    EXPECT_EQ(StoredEnd(), QString());

    Db().SetSetting(SettingKeys::ManualBlockEnd, QStringLiteral("soon"));
    EXPECT_FALSE(Restarted().ResumeStoredBlock());
    EXPECT_EQ(StoredEnd(), QString());

    // A clock set back a day must not make the block longer than the longest one the user can choose.
    Db().SetSetting(SettingKeys::ManualBlockEnd, QStringLiteral("2024-03-12T09:00:00.000Z"));
    ASSERT_TRUE(Restarted().ResumeStoredBlock());
    EXPECT_EQ(Prompts.Made.back()->Setup.StaySec, 480 * 60);
}

struct GestureCase {
    const char* name;
    const char* text;
    std::optional<QKeyCombination> gesture;
};

class ParseGestureTest : public ::testing::TestWithParam<GestureCase> { };

TEST_P(ParseGestureTest, ReadsTheStoredFormAndThePortableFormOfEarlierVersions)
{
    EXPECT_EQ(ManualBlockService::ParseGesture(QString::fromUtf8(GetParam().text)), GetParam().gesture);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseGestureTest,
    ::testing::Values(
        GestureCase { "ctrl_shift_letter", "Ctrl+Shift+B", Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_B },
        GestureCase { "trimmed", "  Alt+F9 ", Qt::AltModifier | Qt::Key_F9 },
        GestureCase { "digit", "Alt+D1", Qt::AltModifier | Qt::Key_1 },
        GestureCase { "cmd", "Ctrl+Cmd+Home", Qt::ControlModifier | Qt::MetaModifier | Qt::Key_Home },
        GestureCase {
            "any_letter_case", "ctrl+shift+delete", Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Delete },
        GestureCase { "back", "Back", QKeyCombination(Qt::Key_Backspace) },
        GestureCase { "oem_key", "Ctrl+OemPlus", Qt::ControlModifier | Qt::Key_Equal },
        GestureCase { "other_list_name", "Shift+Prior", Qt::ShiftModifier | Qt::Key_PageUp },
        GestureCase { "shift_tab", "Shift+Tab", Qt::ShiftModifier | Qt::Key_Backtab },
        GestureCase { "plain_key", "F12", QKeyCombination(Qt::Key_F12) },
        // The toolkit's portable form, as earlier versions stored it.
        GestureCase { "portable_digit", "Alt+1", Qt::AltModifier | Qt::Key_1 },
        GestureCase { "portable_meta", "Meta+Home", Qt::MetaModifier | Qt::Key_Home },
        GestureCase { "portable_meta_first", "Meta+Ctrl+Left", Qt::ControlModifier | Qt::MetaModifier | Qt::Key_Left },
        GestureCase { "portable_backspace", "Backspace", QKeyCombination(Qt::Key_Backspace) },
        GestureCase { "portable_del", "Ctrl+Del", Qt::ControlModifier | Qt::Key_Delete },
        GestureCase { "portable_plus", "Ctrl++", Qt::ControlModifier | Qt::Key_Plus },
        GestureCase { "portable_symbol", "Shift+!", Qt::ShiftModifier | Qt::Key_Exclam },
        GestureCase { "blank", "   ", std::nullopt }, GestureCase { "empty", "", std::nullopt },
        GestureCase { "unreadable", "Ctrl+Nonsense", std::nullopt },
        GestureCase { "two_combinations", "Ctrl+A, Ctrl+B", std::nullopt }),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

TEST_F(ManualBlockServiceTest, TheShortcutMatchesOnlyItsKeyWithExactlyItsModifiers)
{
    Store(QStringLiteral("Ctrl+Shift+B"));
    Service();
    Press(Qt::Key_B, Qt::ControlModifier);
    Press(Qt::Key_B, Qt::ShiftModifier);
    Press(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    Press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Windows.BlockAsked.empty());
    Press(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Windows.BlockAsked, std::vector<int> { 5 });
    // While the question is open, and while the block shows, the shortcut does nothing more.
    Press(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Windows.BlockAsked.size(), 1U);
    Confirm(true);
    ASSERT_EQ(Prompts.Made.size(), 1U);
    EXPECT_EQ(Prompts.Made.front()->Setup.GroupId, -1003);
    Press(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Windows.BlockAsked.size(), 1U);
}

TEST_F(ManualBlockServiceTest, CancellingTheShortcutsQuestionLeavesEverythingAsItWas)
{
    Store(QStringLiteral("Ctrl+Shift+B"));
    Service();
    Press(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    Confirm(false);
    EXPECT_TRUE(Prompts.Made.empty());
    EXPECT_FALSE(Service().IsShowing());
    Press(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Windows.BlockAsked.size(), 2U) << "asked again";
}

TEST_F(ManualBlockServiceTest, TheGlobalShortcutFollowsTheStoredOneAndAsksToo)
{
    Store(QStringLiteral("Ctrl+Alt+K"));
    Service();
    EXPECT_EQ(Global.Registered, Qt::ControlModifier | Qt::AltModifier | Qt::Key_K);
    Global.Press();
    EXPECT_EQ(Windows.BlockAsked.size(), 1U);
    Confirm(true);
    EXPECT_TRUE(Service().IsShowing());

    // Saving a new shortcut takes effect at once; a blank one lets the global one go.
    Store(QStringLiteral("Meta+F8"));
    EXPECT_EQ(Service().Shortcut(), Qt::MetaModifier | Qt::Key_F8);
    EXPECT_EQ(Global.Registered, Qt::MetaModifier | Qt::Key_F8);
    // The global shortcut gets the key read from the stored form, and from the portable form of earlier
    // versions.
    Store(QStringLiteral("Ctrl+Cmd+D1"));
    EXPECT_EQ(Global.Registered, Qt::ControlModifier | Qt::MetaModifier | Qt::Key_1);
    Store(QStringLiteral("Meta+Ctrl+2"));
    EXPECT_EQ(Global.Registered, Qt::ControlModifier | Qt::MetaModifier | Qt::Key_2);
    Store(QString());
    EXPECT_FALSE(Service().Shortcut().has_value());
    EXPECT_FALSE(Global.Registered.has_value());
}

TEST_F(ManualBlockServiceTest, AnUnreadableStoredShortcutDisablesItSilently)
{
    Store(QStringLiteral("Ctrl+Wobble"));
    EXPECT_FALSE(Service().Shortcut().has_value());
    EXPECT_FALSE(Global.Registered.has_value());
    Press(Qt::Key_unknown, Qt::ControlModifier);
    EXPECT_TRUE(Windows.BlockAsked.empty());
}

TEST(ManualBlockGestureText, TheRecordedTextReadsBackAsTheSameKeyAndModifiers)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    };
    const Case cases[] = {
        { Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+B" },
        { Qt::Key_1, Qt::AltModifier, "Alt+D1" },
        { Qt::Key_F5, Qt::NoModifier, "F5" },
        { Qt::Key_X, Qt::NoModifier, "X" },
        // Modifiers in the order Ctrl, Shift, Alt, Cmd whatever order they come in.
        { Qt::Key_Left, Qt::MetaModifier | Qt::ControlModifier, "Ctrl+Cmd+Left" },
        { Qt::Key_K, Qt::MetaModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier,
            "Ctrl+Shift+Alt+Cmd+K" },
        { Qt::Key_Backspace, Qt::NoModifier, "Back" },
        { Qt::Key_Delete, Qt::ShiftModifier, "Shift+Delete" },
        { Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab" },
        { Qt::Key_Equal, Qt::ControlModifier, "Ctrl+OemPlus" },
        // The keypad flag is no part of a shortcut.
        { Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, "Ctrl+Add" },
        { Qt::Key_7, Qt::AltModifier | Qt::KeypadModifier, "Alt+D7" },
    };
    for (const Case& c : cases) {
        const QString text = ManualBlockService::GestureText(c.key, c.modifiers);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        const std::optional<QKeyCombination> read = ManualBlockService::ParseGesture(text);
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_EQ(read->key(), c.key) << c.text;
        EXPECT_EQ(read->keyboardModifiers(), c.modifiers & ~Qt::KeypadModifier) << c.text;
    }
    // Keys without a name in the key list have no stored text.
    for (const Qt::Key key : { Qt::Key_Exclam, Qt::Key_Dead_Acute, Qt::Key_Multi_key, Qt::Key_mu, Qt::Key_ydiaeresis,
             Qt::Key_nobreakspace, Qt::Key_F25, Qt::Key_unknown }) {
        EXPECT_EQ(ManualBlockService::GestureText(key, Qt::ControlModifier), QString()) << key;
    }
    for (const int key : { int(Qt::Key_Shift), int(Qt::Key_Control), int(Qt::Key_Alt), int(Qt::Key_AltGr),
             int(Qt::Key_Meta), int(Qt::Key_Super_L), int(Qt::Key_Super_R) }) {
        EXPECT_TRUE(ManualBlockService::IsModifierKey(key)) << key;
    }
    EXPECT_FALSE(ManualBlockService::IsModifierKey(Qt::Key_B));
    EXPECT_FALSE(ManualBlockService::IsModifierKey(Qt::Key_Escape));
}

} // namespace
} // namespace qv

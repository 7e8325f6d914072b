#include "viewmodels/setup/ManualBlockPageViewModel.h"

#include "SetupFixture.h"
#include "app/interventions/InterventionFakes.h"
#include "app/limits/LimitsFixture.h"
#include "app/viewmodels/LogCapture.h"
#include "services/ManualBlockService.h"
#include "viewmodels/ICommand.h"
#include "viewmodels/rules/BypassOptionsViewModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qv {
namespace {

using testing::SetupFixture;

// The page over the real settings (which can be made to fail), the real manual-block service with
// prompts that answer when told, and dialogs that the test answers.
class ManualBlockPageViewModelTest : public SetupFixture {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        m_flaky = std::make_unique<testing::FlakySettings>(Settings());
        m_service
            = std::make_unique<ManualBlockService>(Windows, Settings(), Db(), Clock(), Prompts.Factory(), Messages());
    }

    void TearDown() override
    {
        m_page.reset();
        m_service.reset();
        m_flaky.reset();
        SetupFixture::TearDown();
    }

    ManualBlockPageViewModel& Page()
    {
        if (!m_page) {
            m_page = std::make_unique<ManualBlockPageViewModel>(*m_flaky, Windows, *m_service, Messages());
        }
        return *m_page;
    }

    ManualBlockService& Service() { return *m_service; }
    testing::FlakySettings& Flaky() { return *m_flaky; }
    ManualBlockConfig Stored() { return Settings().ManualBlock(); }

    testing::FakePromptFactory Prompts;

private:
    std::unique_ptr<testing::FlakySettings> m_flaky;
    std::unique_ptr<ManualBlockService> m_service;
    std::unique_ptr<ManualBlockPageViewModel> m_page;
};

TEST_F(ManualBlockPageViewModelTest, ShowsTheStoredRecordAndOnlyTheSentenceSwitch)
{
    ManualBlockConfig config;
    config.BlockMinutes = 40;
    config.SentenceEnabled = true;
    config.KeyboardShortcut = QStringLiteral("Ctrl+Alt+K");
    Settings().SetManualBlock(config);

    EXPECT_EQ(Page().blockMinutes(), 40.0);
    EXPECT_EQ(Page().keyboardShortcut(), QStringLiteral("Ctrl+Alt+K"));
    EXPECT_EQ(Page().status(), QString());
    BypassOptionsViewModel* bypass = Page().bypass();
    ASSERT_NE(bypass, nullptr);
    EXPECT_TRUE(bypass->sentenceEnabled());
    EXPECT_TRUE(bypass->showSentence());
    EXPECT_FALSE(bypass->showSnooze());
    EXPECT_EQ(bypass->sentenceTitle(), QStringLiteral("Type the sentence shown to end the block"));
    EXPECT_EQ(bypass->sentenceHint(), QStringLiteral("Shown when the block starts."));
    // Loading saves nothing.
    EXPECT_EQ(Stored(), config);
}

TEST_F(ManualBlockPageViewModelTest, EachChangeIsStoredAtOnceWithTheDisplayFlagsOn)
{
    ManualBlockConfig config;
    config.ShowTodos = false;
    config.ShowGoals = false;
    config.ShowQuote = false;
    Settings().SetManualBlock(config);
    QSignalSpy saved(&Page(), &ViewModelBase::saved);

    Page().setBlockMinutes(25.9); // the whole part is stored
    ManualBlockConfig expected;
    expected.BlockMinutes = 25;
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(Page().blockMinutes(), 25.9);
    EXPECT_EQ(saved.count(), 1);

    Page().setKeyboardShortcut(QStringLiteral("  Ctrl+Shift+B "));
    expected.KeyboardShortcut = QStringLiteral("Ctrl+Shift+B");
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(Page().keyboardShortcut(), QStringLiteral("  Ctrl+Shift+B "));
    EXPECT_EQ(saved.count(), 2);

    // The sentence switch is no watched property of the page, yet it is stored at once too.
    Page().bypass()->setSentenceEnabled(true);
    expected.SentenceEnabled = true;
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(saved.count(), 3);

    // An unchanged value stores nothing.
    Page().setBlockMinutes(25.9);
    Page().setKeyboardShortcut(QStringLiteral("  Ctrl+Shift+B "));
    Page().bypass()->setSentenceEnabled(true);
    EXPECT_EQ(saved.count(), 3);
}

TEST_F(ManualBlockPageViewModelTest, ARecordedShortcutStartsTheConfirmationThroughTheService)
{
    Windows.Answer.reset(); // hold the question
    Page().setKeyboardShortcut(QStringLiteral("Ctrl+Shift+B"));
    ASSERT_TRUE(Service().Shortcut().has_value());
    EXPECT_EQ(*Service().Shortcut(), QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_B));

    Messages().Send(ManualBlockShortcutMessage { Qt::Key_B, Qt::ControlModifier });
    EXPECT_TRUE(Windows.Asked.isEmpty());
    Messages().Send(ManualBlockShortcutMessage { Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier });
    ASSERT_EQ(Windows.Asked.size(), 1);
    EXPECT_EQ(Windows.Asked.first().Minutes, 5);
    Windows.Reply(true);
    ASSERT_EQ(Prompts.Made.size(), 1u);
    EXPECT_TRUE(Service().IsShowing());

    // Text the service cannot read leaves no working shortcut; clearing leaves none either.
    for (const QString& text : { QStringLiteral("Ctrl+Shift+B, Ctrl+C"), QString() }) {
        Page().setKeyboardShortcut(text);
        EXPECT_EQ(Stored().KeyboardShortcut, text);
        EXPECT_FALSE(Service().Shortcut().has_value()) << text.toStdString();
    }
}

TEST_F(ManualBlockPageViewModelTest, TheSettingsLockHoldsNothingOnThisPage)
{
    ManualBlockConfig config;
    config.BlockMinutes = 60;
    config.SentenceEnabled = true;
    Settings().SetManualBlock(config);
    SetLocked(true);
    Messages().Send(SettingsLockChangedMessage {});

    // A shorter block and no sentence are looser, and still stored at once.
    Page().setBlockMinutes(2);
    EXPECT_TRUE(Page().bypass()->canToggleSentence());
    Page().bypass()->setSentenceEnabled(false);
    EXPECT_EQ(Stored().BlockMinutes, 2);
    EXPECT_FALSE(Stored().SentenceEnabled);
    EXPECT_TRUE(Page().bypass()->canToggleSentence());
    CommitLock();
    EXPECT_EQ(Stored().BlockMinutes, 2);
}

TEST_F(ManualBlockPageViewModelTest, ARecipesNewLengthIsShownWithoutASave)
{
    Page().setKeyboardShortcut(QStringLiteral("F9"));
    QSignalSpy saved(&Page(), &ViewModelBase::saved);
    QSignalSpy minutes(&Page(), &ManualBlockPageViewModel::blockMinutesChanged);
    ManualBlockConfig recipe = Stored();
    recipe.BlockMinutes = 45;
    recipe.SentenceEnabled = true;
    Settings().SetManualBlock(recipe);
    Messages().Send(SettingsReplacedMessage {});

    EXPECT_EQ(Page().blockMinutes(), 45.0);
    EXPECT_EQ(minutes.count(), 1);
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(Stored(), recipe);
    // Only the length is taken again.
    EXPECT_FALSE(Page().bypass()->sentenceEnabled());
    EXPECT_EQ(Page().keyboardShortcut(), QStringLiteral("F9"));
}

TEST_F(ManualBlockPageViewModelTest, BlockNowAsksWithTheStoredLengthAndStartsOnlyWhenConfirmed)
{
    ManualBlockConfig config;
    config.BlockMinutes = 20;
    config.SentenceEnabled = true;
    Settings().SetManualBlock(config);
    Windows.Answer.reset();
    ICommand* blockNow = Page().blockNowCommand();
    EXPECT_EQ(Page().blockNowCommand(), blockNow);
    QSignalSpy canExecute(blockNow, &ICommand::canExecuteChanged);

    // Cancelled: nothing starts.
    blockNow->execute();
    EXPECT_FALSE(blockNow->canExecute());
    ASSERT_TRUE(Windows.IsHolding());
    Windows.Reply(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(blockNow->canExecute());
    EXPECT_GE(canExecute.count(), 2);
    EXPECT_TRUE(Prompts.Made.empty());
    EXPECT_FALSE(Service().IsShowing());

    // A length that failed to save is not the one asked for: the stored one is.
    Flaky().FailManualBlock = true;
    Page().setBlockMinutes(90);
    blockNow->execute();
    ASSERT_EQ(Windows.Asked.size(), 2);
    EXPECT_EQ(Windows.Asked.last().Minutes, 20);
    Windows.Reply(true);
    QCoreApplication::processEvents();
    ASSERT_EQ(Prompts.Made.size(), 1u);
    const GuardPromptSetup& setup = Prompts.Made.front()->Setup;
    EXPECT_EQ(setup.GroupId, GuardPromptSetup::kManualBlockId);
    EXPECT_EQ(setup.StaySec, 20 * 60);
    EXPECT_TRUE(setup.SentenceRequired);

    // Confirmed while the block is still showing: nothing new starts.
    blockNow->execute();
    Windows.Reply(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.Made.size(), 1u);

    // Once it has ended, the next one starts.
    Prompts.Made.front()->Answer(PromptAnswer::Dismissed);
    EXPECT_FALSE(Service().IsShowing());
    blockNow->execute();
    Windows.Reply(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.Made.size(), 2u);
}

TEST_F(ManualBlockPageViewModelTest, AFailedSaveIsReportedAndTheNextGoodOneClearsIt)
{
    test::LogCapture log;
    QSignalSpy saved(&Page(), &ViewModelBase::saved);
    Flaky().FailManualBlock = true;
    Page().setBlockMinutes(30);
    EXPECT_EQ(Page().status(), QStringLiteral("Couldn't save: database is read-only"));
    EXPECT_EQ(Page().blockMinutes(), 30.0);
    EXPECT_EQ(Stored().BlockMinutes, 5);
    EXPECT_EQ(saved.count(), 0);
    ASSERT_EQ(log.errors().size(), 1);
    EXPECT_TRUE(log.errors().first().startsWith(QStringLiteral("save manual-block failed: ")))
        << log.text().toStdString();

    Flaky().FailManualBlock = false;
    Page().bypass()->setSentenceEnabled(true);
    EXPECT_EQ(Page().status(), QString());
    EXPECT_EQ(Stored().BlockMinutes, 30);
    EXPECT_TRUE(Stored().SentenceEnabled);
    EXPECT_EQ(saved.count(), 1);
}

TEST_F(ManualBlockPageViewModelTest, EditBlockScreenOpensTheBlockScreenPage)
{
    QStringList pages;
    QObject recipient;
    Messages().Register<NavigateMessage>(
        &recipient, [&pages](QObject*, const NavigateMessage& message) { pages << message.Page; });
    ICommand* edit = Page().editBlockScreenCommand();
    EXPECT_EQ(Page().editBlockScreenCommand(), edit);
    edit->execute();
    EXPECT_EQ(pages, QStringList { QStringLiteral("blockscreen") });
}

} // namespace
} // namespace qv

#include "app/interventions/InterventionFakes.h"
#include "app/setup/SetupFixture.h"
#include "services/ManualBlockService.h"
#include "uilimits/PageWindow.h"
#include "viewmodels/rules/BypassOptionsViewModel.h"
#include "viewmodels/setup/ManualBlockPageViewModel.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace qv::testing {
namespace {

// The manual block page from its QML file over its real view model, the real manual-block service and
// a fresh database, offscreen; any QML warning fails the test.
class ManualBlockPageTest : public SetupFixture {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        PageWindow::Warnings().clear();
        m_service
            = std::make_unique<ManualBlockService>(Windows, Settings(), Db(), Clock(), Prompts.Factory(), Messages());
        m_window = std::make_unique<PageWindow>();
    }

    void TearDown() override
    {
        m_window.reset();
        m_page.reset();
        m_service.reset();
        EXPECT_TRUE(PageWindow::Warnings().isEmpty()) << PageWindow::Warnings().join(QLatin1Char('\n')).toStdString();
        SetupFixture::TearDown();
    }

    ManualBlockPageViewModel& Page()
    {
        if (!m_page) {
            m_page = std::make_unique<ManualBlockPageViewModel>(Settings(), Windows, *m_service, Messages());
        }
        return *m_page;
    }

    PageWindow& Host() { return *m_window; }
    QQuickItem* Show() { return Host().Show("ManualBlockPage.qml", &Page(), { 1120, 900 }); }
    ManualBlockConfig Stored() { return Settings().ManualBlock(); }

    QString RecordText() { return Host().One("RecordButton")->property("text").toString(); }
    QString ShortcutBoxText() { return Host().One("ShortcutBox")->property("text").toString(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Host().Window(), key, modifiers);
        QCoreApplication::processEvents();
    }

    FakePromptFactory Prompts;

private:
    std::unique_ptr<ManualBlockService> m_service;
    std::unique_ptr<ManualBlockPageViewModel> m_page;
    std::unique_ptr<PageWindow> m_window;
};

TEST_F(ManualBlockPageTest, PicturesOfThePageInBothThemes)
{
    for (const auto& [variant, name] : { std::pair { Theme::Dark, "dark" }, std::pair { Theme::Light, "light" } }) {
        Theme::instance()->setRequestedVariant(variant);
        ASSERT_NE(Show(), nullptr);
        EXPECT_EQ(RecordText(), QStringLiteral("Record"));
        EXPECT_TRUE(PageWindow::Find(Host().One("ShortcutBox"), "placeholder")->isVisible());
        EXPECT_TRUE(Host().One("SentenceCard")->isVisible());
        EXPECT_FALSE(Host().One("Bypass")->property("viewModel").value<QObject*>() == nullptr);
        EXPECT_TRUE(Host().All("SnoozeArea").isEmpty());
        EXPECT_FALSE(Host().One("BlockMinutes") == nullptr);
        Host().Picture(QStringLiteral("manualblock-") + QLatin1String(name));
    }
    // With a shortcut, the sentence on and a longer block.
    Page().setKeyboardShortcut(QStringLiteral("Ctrl+Shift+B"));
    Page().bypass()->setSentenceEnabled(true);
    Page().setBlockMinutes(45);
    ASSERT_NE(Show(), nullptr);
    EXPECT_EQ(ShortcutBoxText(), QStringLiteral("Ctrl+Shift+B"));
    EXPECT_FALSE(PageWindow::Find(Host().One("ShortcutBox"), "placeholder")->isVisible());
    EXPECT_EQ(Host().One("BlockMinutes")->property("value").toDouble(), 45.0);
    Host().Picture(QStringLiteral("manualblock-set"));
}

TEST_F(ManualBlockPageTest, TheRecorderTakesOneKeyWithTheModifiersHeld)
{
    ASSERT_NE(Show(), nullptr);
    QQuickItem* tick = Host().One("SavedTick");
    QSignalSpy saved(&Page(), &ViewModelBase::saved);
    Host().Click(Host().One("RecordButton"));
    EXPECT_EQ(RecordText(), QStringLiteral("Press keys…"));

    // Modifiers alone go on: still recording.
    QTest::keyPress(Host().Window(), Qt::Key_Shift);
    QTest::keyRelease(Host().Window(), Qt::Key_Shift);
    QTest::keyPress(Host().Window(), Qt::Key_Control, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(RecordText(), QStringLiteral("Press keys…"));
    EXPECT_EQ(Stored().KeyboardShortcut, QString());

    Key(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyRelease(Host().Window(), Qt::Key_Control);
    EXPECT_EQ(ShortcutBoxText(), QStringLiteral("Ctrl+Shift+B"));
    EXPECT_EQ(RecordText(), QStringLiteral("Record"));
    EXPECT_EQ(Stored().KeyboardShortcut, QStringLiteral("Ctrl+Shift+B"));
    EXPECT_EQ(saved.count(), 1);
    // The tick fades in.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tick->opacity() > 0; }, 2000));

    // The next key press is no longer taken.
    Key(Qt::Key_F5);
    EXPECT_EQ(Stored().KeyboardShortcut, QStringLiteral("Ctrl+Shift+B"));

    // A key alone is a shortcut too.
    Host().Click(Host().One("RecordButton"));
    Key(Qt::Key_F9);
    EXPECT_EQ(Stored().KeyboardShortcut, QStringLiteral("F9"));
    Host().Picture(QStringLiteral("manualblock-recorded"));
}

TEST_F(ManualBlockPageTest, EscapeASecondRecordAndTheBinEndRecording)
{
    Page().setKeyboardShortcut(QStringLiteral("Alt+1"));
    ASSERT_NE(Show(), nullptr);

    // Escape stores nothing.
    Host().Click(Host().One("RecordButton"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(RecordText(), QStringLiteral("Record"));
    EXPECT_EQ(Stored().KeyboardShortcut, QStringLiteral("Alt+1"));

    // A second "Record" keeps the old shortcut and takes no more keys.
    Host().Click(Host().One("RecordButton"));
    Host().Click(Host().One("RecordButton"));
    EXPECT_EQ(RecordText(), QStringLiteral("Record"));
    Key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Stored().KeyboardShortcut, QStringLiteral("Alt+1"));

    // The bin while recording: recording stops and the shortcut goes.
    Host().Click(Host().One("RecordButton"));
    Host().Click(Host().One("ClearShortcut"));
    EXPECT_EQ(RecordText(), QStringLiteral("Record"));
    EXPECT_EQ(Stored().KeyboardShortcut, QString());
    EXPECT_EQ(ShortcutBoxText(), QString());
    EXPECT_TRUE(PageWindow::Find(Host().One("ShortcutBox"), "placeholder")->isVisible());
    Key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(Stored().KeyboardShortcut, QString());
}

TEST_F(ManualBlockPageTest, AKeyThatCannotBeStoredIsRefusedOnThePage)
{
    ASSERT_NE(Show(), nullptr);
    EXPECT_TRUE(Host().All("RecorderMessage").isEmpty());
    Host().Click(Host().One("RecordButton"));
    // A dead key has no stored name: refused, said so, still recording.
    QKeyEvent deadKey(QEvent::KeyPress, Qt::Key_Dead_Acute, Qt::ControlModifier);
    QCoreApplication::sendEvent(Host().Window(), &deadKey);
    QCoreApplication::processEvents();
    EXPECT_EQ(Stored().KeyboardShortcut, QString());
    EXPECT_EQ(RecordText(), QStringLiteral("Press keys…"));
    QQuickItem* message = Host().One("RecorderMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(
        message->property("text").toString(), QStringLiteral("That key can't be used for a shortcut. Try another."));
    Host().Picture(QStringLiteral("manualblock-refused"));

    // A digit is stored in the settings file's form and the message goes.
    Key(Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(Stored().KeyboardShortcut, QStringLiteral("Alt+D1"));
    EXPECT_EQ(ShortcutBoxText(), QStringLiteral("Alt+D1"));
    EXPECT_TRUE(Host().All("RecorderMessage").isEmpty());
}

TEST_F(ManualBlockPageTest, TypedValuesAreStoredAndTheLengthStaysWithinItsBounds)
{
    ASSERT_NE(Show(), nullptr);
    Host().Type(Host().One("ShortcutBox"), QStringLiteral(" F8 "));
    EXPECT_EQ(Stored().KeyboardShortcut, QStringLiteral("F8"));
    EXPECT_EQ(Page().keyboardShortcut(), QStringLiteral(" F8 "));

    QQuickItem* minutes = Host().One("BlockMinutes");
    QQuickItem* box = PageWindow::Find(minutes, "PART_TextBox");
    struct Case {
        const char* typed;
        int stored;
    };
    for (const Case& c : { Case { "25", 25 }, Case { "999", 480 }, Case { "0", 1 } }) {
        Host().Type(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(Stored().BlockMinutes, c.stored) << c.typed;
        EXPECT_EQ(minutes->property("value").toDouble(), c.stored) << c.typed;
    }
    Host().Click(PageWindow::Find(minutes, "PART_IncreaseButton"));
    EXPECT_EQ(Stored().BlockMinutes, 2);

    Host().Click(Host().One("SentenceSwitch"));
    EXPECT_TRUE(Stored().SentenceEnabled);
}

TEST_F(ManualBlockPageTest, BlockNowAsksAndTheLinkOpensTheBlockScreenPage)
{
    ManualBlockConfig config;
    config.BlockMinutes = 15;
    Settings().SetManualBlock(config);
    QStringList pages;
    QObject recipient;
    Messages().Register<NavigateMessage>(
        &recipient, [&pages](QObject*, const NavigateMessage& message) { pages << message.Page; });
    Windows.Answer.reset();
    ASSERT_NE(Show(), nullptr);

    QQuickItem* blockNow = Host().One("BlockNow");
    Host().Click(blockNow);
    ASSERT_EQ(Windows.Asked.size(), 1);
    EXPECT_EQ(Windows.Asked.first().Minutes, 15);
    EXPECT_FALSE(blockNow->isEnabled());
    Windows.Reply(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(blockNow->isEnabled());
    ASSERT_EQ(Prompts.Made.size(), 1u);
    EXPECT_EQ(Prompts.Made.front()->Setup.StaySec, 15 * 60);

    Host().Click(Host().One("EditBlockScreen"));
    EXPECT_EQ(pages, QStringList { QStringLiteral("blockscreen") });
}

} // namespace
} // namespace qv::testing

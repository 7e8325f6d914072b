#include "app/setup/SetupFixture.h"
#include "storage/SettingKeys.h"
#include "uilimits/PageWindow.h"
#include "viewmodels/setup/BlockScreenPageViewModel.h"
#include "viewmodels/setup/FolderPicker.h"
#include "viewmodels/setup/ImagesPageViewModel.h"
#include "viewmodels/setup/RemindersPageViewModel.h"
#include "viewmodels/setup/SettingsPageViewModel.h"

#include <QThreadPool>
#include <gtest/gtest.h>

namespace qv::testing {
namespace {

// The setup pages from their QML files over their real view models and a fresh database, offscreen in
// both themes; any QML warning fails the test.
class SetupPagesTest : public SetupFixture {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        PageWindow::Warnings().clear();
        m_window = std::make_unique<PageWindow>();
    }

    void TearDown() override
    {
        m_window.reset();
        EXPECT_TRUE(PageWindow::Warnings().isEmpty()) << PageWindow::Warnings().join(QLatin1Char('\n')).toStdString();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        SetupFixture::TearDown();
    }

    PageWindow& Host() { return *m_window; }
    static QQuickItem* Find(QQuickItem* root, const char* name) { return PageWindow::Find(root, name); }

    struct Variant {
        Theme::Variant variant;
        const char* name;
    };
    static constexpr Variant kVariants[] = { { Theme::Dark, "dark" }, { Theme::Light, "light" } };

    FakePictures Pictures;

private:
    std::unique_ptr<PageWindow> m_window;
};

TEST_F(SetupPagesTest, TheGeneralSettingsUnlockedAndLocked)
{
    Relocation.Folder = QStringLiteral(
        "/home/someone-with-a-long-name/.local/share/a/very/deep/folder/of/the/"
        "program/that/does/not/fit/in/the/card/even/when/the/window/is/wide/and/the/card/is/too/Quintavel");
    Db().SetSetting(SettingKeys::EmergencyBypass, QStringLiteral("1"));
    Db().SetSetting(SettingKeys::EmergencyBypassMax, QStringLiteral("2"));
    SettingsPageViewModel model(
        Settings(), Autostart, Windows, Relocation, Bypass(), Lock(), Actions(), Messages(), Support(), Clock());
    for (const Variant& v : kVariants) {
        Theme::instance()->setRequestedVariant(v.variant);
        QQuickItem* page = Host().Show("SettingsPage.qml", &model, { 900, 1500 });
        ASSERT_NE(page, nullptr);
        model.OnShown();
        EXPECT_FALSE(Find(Find(page, "LockCard"), "Badge")->isVisible());
        EXPECT_TRUE(Find(page, "UsesRow")->isVisible());
        // The number boxes line up at the right of their cards.
        for (const char* row : { "PauseLengthRow", "UsesRow", "AwayRow" }) {
            QQuickItem* box = Find(Find(page, row), "Box");
            ASSERT_NE(box, nullptr);
            EXPECT_NEAR(box->mapToScene(QPointF(box->implicitWidth(), 0)).x(),
                Find(page, row)->mapToScene(QPointF(Find(page, row)->width(), 0)).x(), 1)
                << row;
        }
        const QString path = Find(page, "DataPath")->property("text").toString();
        EXPECT_TRUE(path.startsWith(QStringLiteral("/home/so…"))) << path.toStdString();
        EXPECT_TRUE(path.endsWith(QStringLiteral("/Quintavel"))) << path.toStdString();
        Host().Picture(QStringLiteral("settings-%1").arg(QLatin1String(v.name)));
    }

    // The pause through its button, then the lock through its switch, both confirmed.
    QQuickItem* page = Host().Show("SettingsPage.qml", &model, { 1120, 1500 });
    ASSERT_NE(page, nullptr);
    Host().Click(Find(page, "PauseButton"));
    EXPECT_TRUE(model.isPaused());
    EXPECT_TRUE(Find(page, "PauseStatus")->isVisible());
    Host().Click(Find(Find(page, "LockCard"), "Switch"));
    EXPECT_EQ(Db().GetSetting(SettingKeys::SettingsLocked), QStringLiteral("1"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Find(Find(page, "LockCard"), "Badge")->isVisible());
    EXPECT_FALSE(Find(Find(page, "LockCard"), "Switch")->isEnabled());
    EXPECT_TRUE(Find(Find(page, "PauseLengthRow"), "Badge")->isVisible());
    EXPECT_EQ(
        Find(Find(page, "PauseLengthRow"), "Badge")->property("text").toString(), QStringLiteral("Locked · up to 15"));

    // A looser value typed into a box is refused and explained.
    model.setPauseLengthMinutes(14);
    model.setIdleThresholdMinutes(1.5);
    EXPECT_EQ(model.status(), QStringLiteral("Locked · settings can only get stricter"));
    for (const Variant& v : kVariants) {
        Theme::instance()->setRequestedVariant(v.variant);
        ASSERT_NE(Host().Show("SettingsPage.qml", &model, { 1120, 1500 }), nullptr);
        Host().Picture(QStringLiteral("settings-locked-%1").arg(QLatin1String(v.name)));
    }
    Host().Close();
}

TEST_F(SetupPagesTest, TheBlockScreenLookWithItsPreview)
{
    Focus().SaveTodos(
        { TodoItem { QStringLiteral("Go for a walk"), false }, TodoItem { QStringLiteral("Call Mum"), true } });
    Focus().SaveReminders({ QStringLiteral("Sleep before midnight") });
    BlockScreenPageViewModel model(Settings(), Focus(), Pictures, Bypass(), Clock(), Messages());
    for (const Variant& v : kVariants) {
        Theme::instance()->setRequestedVariant(v.variant);
        QQuickItem* page = Host().Show("BlockScreenPage.qml", &model, { 1120, 1700 });
        ASSERT_NE(page, nullptr);
        model.OnShown();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QQuickItem* frame = Find(page, "PreviewFrame");
        ASSERT_NE(frame, nullptr);
        EXPECT_GT(frame->width(), 0);
        EXPECT_DOUBLE_EQ(frame->height(), frame->width() * 0.5625);
        // The preview is the block screen as it shows: dark whatever the page's theme.
        QQuickItem* reason = Find(page, "Reason");
        ASSERT_NE(reason, nullptr);
        EXPECT_EQ(
            reason->property("color").value<QColor>(), Theme::instance()->lookup(QStringLiteral("Text"), Theme::Dark));
        Host().Picture(QStringLiteral("blockscreen-%1").arg(QLatin1String(v.name)));
    }

    // A click on a switch stores it and the preview follows.
    QQuickItem* page = Host().Show("BlockScreenPage.qml", &model, { 1120, 1700 });
    ASSERT_NE(page, nullptr);
    Host().Click(Find(page, "showTime"));
    EXPECT_FALSE(Settings().BlockScreen().ShowTime);
    EXPECT_FALSE(model.preview()->timeVisible());
    Host().Click(Find(page, "showImage"));
    EXPECT_FALSE(Settings().BlockScreen().ShowImage);
    Host().Picture(QStringLiteral("blockscreen-switched"));
    Host().Close();
}

TEST_F(SetupPagesTest, TheBlockScreenToolsInEverySection)
{
    Focus().SaveTodos({ TodoItem { QStringLiteral("Go for a walk"), false },
        TodoItem { QStringLiteral("<b>Plain</b> text, not markup"), true } });
    Focus().SaveReminders({ QStringLiteral("Sleep before midnight") });
    Pictures.FolderCounts.insert(QStringLiteral("/home/me/pictures/lakes"), 3);
    Pictures.FolderCounts.insert(QStringLiteral("/home/me/pictures/empty"), 0);
    ImagesPageViewModel images(Settings(), Pictures);
    images.addFolder(QStringLiteral("/home/me/pictures/empty"));
    RemindersPageViewModel model(Focus(), images);
    FolderPicker::UsePicker([](const QString& title, const std::function<void(const QString&)>& chosen) {
        EXPECT_EQ(title, QStringLiteral("Select a folder of pictures to use"));
        chosen(QStringLiteral("/home/me/pictures/lakes"));
    });

    for (const Variant& v : kVariants) {
        Theme::instance()->setRequestedVariant(v.variant);
        QQuickItem* page = Host().Show("RemindersPage.qml", &model, { 1120, 1200 });
        ASSERT_NE(page, nullptr);
        for (const char* key : { "todos", "goals", "quotes", "images" }) {
            model.Show(QLatin1String(key));
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
            Host().Picture(QStringLiteral("tools-%1-%2").arg(QLatin1String(key), QLatin1String(v.name)));
        }
    }

    // The to-do entry adds on Enter; "Clear done" arms with the danger look.
    QQuickItem* page = Host().Show("RemindersPage.qml", &model, { 1120, 1200 });
    ASSERT_NE(page, nullptr);
    Host().Click(Find(page, "Tab_todos"));
    EXPECT_TRUE(model.isTodos());
    QQuickItem* entry = Find(Find(page, "TodosSection"), "Entry");
    Host().Click(entry);
    for (const QChar c : QStringLiteral("Stretch")) {
        QTest::keyClick(Host().Window(), static_cast<char>(c.toLatin1()));
    }
    QTest::keyClick(Host().Window(), Qt::Key_Return);
    EXPECT_EQ(model.todos()->count(), 3);
    EXPECT_EQ(Focus().GetTodos().last().Text, QStringLiteral("Stretch"));
    Host().Click(Find(page, "ClearDone"));
    EXPECT_TRUE(model.clearDoneAction()->isArmed());
    EXPECT_EQ(Find(page, "ClearDone")->property("text").toString(), QStringLiteral("Click again to clear"));

    // The picture folders: the picker's folder lands on top, selected; the built-in card has no remove
    // button.
    Host().Click(Find(page, "Tab_images"));
    Host().Click(Find(page, "SelectFolder"));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(images.At(0)->name(), QStringLiteral("lakes"));
    EXPECT_TRUE(images.At(0)->isSelected());
    EXPECT_EQ(images.status(), QStringLiteral("Showing “lakes”. 3 images found."));
    Host().Picture(QStringLiteral("tools-images-added"));
    FolderPicker::UsePicker({});
    Host().Close();
}

} // namespace
} // namespace qv::testing

#include "app/services/ServicesFixture.h"
#include "guard/GroupConfig.h"
#include "guard/RuleColors.h"
#include "reporting/DailyUsageBreakdown.h"
#include "services/GuardActions.h"
#include "services/GuardGroupService.h"
#include "services/MemberUsageService.h"
#include "services/SettingsLockService.h"
#include "theme/Theme.h"
#include "viewmodels/rules/MembersSectionViewModel.h"
#include "viewmodels/rules/RulesPageViewModel.h"
#include "windows/QmlModule.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace qv::testing {
namespace {

QStringList& Warnings()
{
    static QStringList warnings;
    return warnings;
}

void CollectWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("QStandardPaths:"))) {
        return;
    }
    fprintf(stderr, "%s\n", qPrintable(message));
    Warnings().append(message);
}

// The rules page from its QML file over the real rule services and a fresh database, in a window
// offscreen; any QML warning fails the test.
class RulesPageTest : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        Warnings().clear();
        m_previous = qInstallMessageHandler(CollectWarning);
        m_groups = std::make_unique<GuardGroupService>(Guards(), Engine(), Messages());
        m_actions = std::make_unique<GuardActions>(Engine());
        m_usage = std::make_unique<MemberUsageService>(Guards(), Events(), Clock());
        m_breakdown = std::make_unique<DailyUsageBreakdown>(Events(), Guards(), Clock());
        m_lock = std::make_unique<SettingsLockService>(
            Settings(), [](const QString&, const QString&) { return QtFuture::makeReadyFuture(false); }, Messages(),
            Clock(), Timer());
        for (const GuardGroup& group : m_groups->GetAll()) {
            m_groups->Delete(group.Id);
        }
        m_engine = std::make_unique<QQmlEngine>();
        QmlModule::Prepare(*m_engine);
        QObject::connect(m_engine.get(), &QQmlEngine::warnings, [](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors) {
                Warnings().append(error.toString());
            }
        });
    }

    void TearDown() override
    {
        m_window.reset();
        m_engine.reset();
        m_page.reset();
        QCoreApplication::processEvents();
        m_lock.reset();
        m_breakdown.reset();
        m_usage.reset();
        m_actions.reset();
        m_groups.reset();
        Theme::instance()->setRequestedVariant(Theme::Default);
        qInstallMessageHandler(m_previous);
        EXPECT_TRUE(Warnings().isEmpty()) << Warnings().join(QLatin1Char('\n')).toStdString();
        ServicesFixture::TearDown();
    }

    qint64 Store(const QString& name, bool enabled, int restrictMinutes, QList<GuardMember> members = {})
    {
        GuardGroup group;
        group.Name = name;
        group.Enabled = enabled;
        group.Config = GroupConfig::WithStarterRule();
        group.Config.RestrictEnabled = restrictMinutes >= 0;
        group.Config.RestrictAfterMinutes = std::max(0, restrictMinutes);
        group.Members = std::move(members);
        group.Color = RuleColors::ForNewRule(m_groups->GetAll().size());
        return m_groups->Save(group);
    }

    RulesPageViewModel& Page()
    {
        if (!m_page) {
            RulesPageViewModel::EditorFactory editors;
            if (WithEditor) {
                editors = [this](GuardGroup group) {
                    return std::make_unique<RuleEditorViewModel>(
                        std::move(group), *m_groups, *m_usage, Settings(), Messages(), *m_lock, *m_breakdown, Clock());
                };
            }
            m_page = std::make_unique<RulesPageViewModel>(
                *m_groups, Settings(), Messages(), *m_lock, *m_actions, std::move(editors));
        }
        return *m_page;
    }

    QQuickItem* Show(QSize size)
    {
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(size);
        m_window->setColor(Theme::instance()->lookup(QStringLiteral("Bg")));
        QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/Quintavel/qml/pages/RulesPage.qml")));
        if (!component.isReady()) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        QObject* made = component.createWithInitialProperties(
            { { QStringLiteral("viewModel"), QVariant::fromValue(static_cast<QObject*>(&Page())) } });
        auto* item = qobject_cast<QQuickItem*>(made);
        if (item == nullptr) {
            ADD_FAILURE() << component.errorString().toStdString();
            delete made;
            return nullptr;
        }
        item->setParent(m_window.get());
        item->setParentItem(m_window->contentItem());
        item->setSize(size);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return item;
    }

    void Picture(const QString& name)
    {
        QCoreApplication::processEvents();
        const QImage picture = m_window->grabWindow();
        ASSERT_FALSE(picture.isNull());
        const QDir folder(QStringLiteral(QV_GALLERY_DIR "/pictures"));
        ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
        EXPECT_TRUE(picture.save(folder.filePath(name + QStringLiteral(".png"))));
    }

    // What the window shows after its next frame: its backing store as the renderer left it, where only
    // the changed parts were drawn anew.
    QImage OnScreen()
    {
        QSignalSpy swapped(m_window.get(), &QQuickWindow::frameSwapped);
        m_window->update();
        EXPECT_TRUE(swapped.wait(2000));
        return QGuiApplication::primaryScreen()
            ->grabWindow(m_window->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // The items of that name under the page, in the order the rows show them.
    QList<QQuickItem*> All(QQuickItem* root, const char* name)
    {
        QList<QQuickItem*> found;
        Collect(root, QString::fromLatin1(name), found);
        std::sort(found.begin(), found.end(),
            [](QQuickItem* a, QQuickItem* b) { return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y(); });
        return found;
    }

    // Through the visual children, where the rows made by the list are.
    static void Collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& found)
    {
        if (item->objectName() == name) {
            found.append(item);
        }
        for (QQuickItem* child : item->childItems()) {
            Collect(child, name, found);
        }
    }

    void Click(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
    }

    // Types plain ASCII text into the item that has the focus.
    void Keys(const QString& text)
    {
        for (const QChar c : text) {
            QTest::keyClick(m_window.get(), c.toLatin1());
        }
    }

    // Clicks into the item and types the text, then Enter when asked.
    void TypeInto(QQuickItem* item, const QString& text, bool enter = false)
    {
        Click(item);
        Keys(text);
        if (enter) {
            QTest::keyClick(m_window.get(), Qt::Key_Return);
        }
        QCoreApplication::processEvents();
    }

    // A finished stretch of use this morning (the clock stands at 10:00).
    void Used(QTime start, int seconds, const char* app, const char* title)
    {
        ActivityEvent event { .StartTs
            = QDateTime(QDate(2024, 3, 11), start, Clock().LocalTimeZone()).toSecsSinceEpoch(),
            .DurationSec = seconds,
            .App = QString::fromUtf8(app),
            .Title = QString::fromUtf8(title) };
        Events().Close(Events().Open(event), seconds);
    }

    // The one visible item of that name under the root, or null.
    QQuickItem* Visible(QQuickItem* root, const char* name)
    {
        for (QQuickItem* item : All(root, name)) {
            if (item->isVisible()) {
                return item;
            }
        }
        return nullptr;
    }

    std::optional<GuardGroup> Stored(qint64 id) { return m_groups->GetById(id); }
    QList<GuardGroup> StoredAll() { return m_groups->GetAll(); }

    // Whether the page opens rule editors (made before the page is first used).
    bool WithEditor = false;

    struct Variant {
        Theme::Variant variant;
        const char* name;
    };
    static constexpr Variant kVariants[] = { { Theme::Dark, "dark" }, { Theme::Light, "light" } };

protected:
    std::unique_ptr<GuardGroupService> m_groups;
    std::unique_ptr<GuardActions> m_actions;
    std::unique_ptr<MemberUsageService> m_usage;
    std::unique_ptr<DailyUsageBreakdown> m_breakdown;
    std::unique_ptr<SettingsLockService> m_lock;
    std::unique_ptr<RulesPageViewModel> m_page;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QtMessageHandler m_previous = nullptr;
};

TEST_F(RulesPageTest, PicturesOfTheListInBothThemes)
{
    Store(QStringLiteral("Games"), true, 60,
        { GuardMember { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("steam.exe") },
            GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("<b>itch</b>.io") } });
    Store(QStringLiteral("Social media and an overly long rule name that needs cutting short in the row"), true, 0,
        { GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("a.example") },
            GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("b.example") },
            GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("c.example") },
            GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("d.example") } });
    Store(QStringLiteral("News"), false, -1);
    Page().Reload();
    for (const Variant& v : kVariants) {
        Theme::instance()->setRequestedVariant(v.variant);
        QQuickItem* page = Show({ 1120, 760 });
        ASSERT_NE(page, nullptr);
        Page().OnShown();
        EXPECT_EQ(All(page, "RuleName").size(), 3);
        Picture(QStringLiteral("rules-%1").arg(QLatin1String(v.name)));
    }
    SetLocked(true);
    Messages().Send(SettingsLockChangedMessage {});
    Theme::instance()->setRequestedVariant(Theme::Light);
    ASSERT_NE(Show({ 1120, 760 }), nullptr);
    EXPECT_NE(Visible(m_window->contentItem(), "UnlockButton"), nullptr) << "the lock banner shows";
    Picture(QStringLiteral("rules-locked-light"));
}

TEST_F(RulesPageTest, EmptyListThenAddSwitchAndDeleteByClicking)
{
    Theme::instance()->setRequestedVariant(Theme::Dark);
    QQuickItem* page = Show({ 1120, 760 });
    ASSERT_NE(page, nullptr);
    QQuickItem* empty = page->findChild<QQuickItem*>(QStringLiteral("EmptyCard"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    Picture(QStringLiteral("rules-empty-dark"));

    Click(page->findChild<QQuickItem*>(QStringLiteral("AddRule")));
    ASSERT_EQ(StoredAll().size(), 1);
    const qint64 id = StoredAll().first().Id;
    EXPECT_EQ(StoredAll().first().Name, QStringLiteral("New rule"));
    EXPECT_FALSE(empty->isVisible());

    // The switch stores the rule off at once; clicking the row's name opens nothing and stores nothing.
    QList<QQuickItem*> switches = All(page, "EnabledSwitch");
    ASSERT_EQ(switches.size(), 1);
    Click(switches.first());
    EXPECT_FALSE(Stored(id)->Enabled);
    Click(All(page, "RuleName").first());
    EXPECT_FALSE(Page().isEditing());

    // The bin needs two clicks; a press elsewhere in between disarms it.
    QList<QQuickItem*> bins = All(page, "DeleteRule");
    ASSERT_EQ(bins.size(), 1);
    Click(bins.first());
    EXPECT_TRUE(Stored(id).has_value());
    Click(All(page, "RuleName").first());
    Click(bins.first());
    EXPECT_TRUE(Stored(id).has_value()) << "the press on the name disarmed the bin";
    Click(bins.first());
    EXPECT_FALSE(Stored(id).has_value());
    QCoreApplication::processEvents();
    EXPECT_TRUE(empty->isVisible());
}

TEST_F(RulesPageTest, AddARuleThroughTheEditorByClickingAndTyping)
{
    WithEditor = true;
    Used(QTime(8, 0), 900, "chrome.exe", "Watch - youtube.com - Google Chrome");
    Used(QTime(9, 0), 600, "steam.exe", "Steam");
    Theme::instance()->setRequestedVariant(Theme::Dark);
    QQuickItem* page = Show({ 1120, 900 });
    ASSERT_NE(page, nullptr);

    Click(page->findChild<QQuickItem*>(QStringLiteral("AddRule")));
    ASSERT_TRUE(Page().isEditing());
    EXPECT_TRUE(StoredAll().isEmpty()) << "a new rule waits for its first change";
    QQuickItem* nameBox = Visible(page, "NameBox");
    ASSERT_NE(nameBox, nullptr);
    EXPECT_EQ(nameBox->property("text").toString(), QStringLiteral("New rule"));

    // Typing saves on each change; a blank between words survives while typing.
    Click(nameBox);
    QTest::keyClick(m_window.get(), Qt::Key_A, Qt::ControlModifier);
    Keys(QStringLiteral("Video <i>sites</i> "));
    ASSERT_EQ(StoredAll().size(), 1);
    const qint64 id = StoredAll().first().Id;
    EXPECT_EQ(Stored(id)->Name, QStringLiteral("Video <i>sites</i>"));
    EXPECT_EQ(nameBox->property("text").toString(), QStringLiteral("Video <i>sites</i> "));

    // A site typed with its address and Enter, then today's chip of an app.
    QQuickItem* patternBox = Visible(page, "PatternBox");
    TypeInto(patternBox, QStringLiteral("https://www.Reddit.com/r/games"), true);
    ASSERT_EQ(Stored(id)->Members.size(), 1);
    EXPECT_EQ(Stored(id)->Members.first().Pattern, QStringLiteral("reddit.com"));
    EXPECT_TRUE(patternBox->property("text").toString().isEmpty());
    QList<QQuickItem*> chips = All(page, "Chip");
    ASSERT_EQ(chips.size(), 1) << "the Website kind offers today's sites";
    Click(chips.first());
    ASSERT_EQ(Stored(id)->Members.size(), 2);
    EXPECT_EQ(Stored(id)->Members.at(1).Pattern, QStringLiteral("youtube.com"));
    EXPECT_TRUE(All(page, "Chip").isEmpty());

    // A title regex with a mistake shows the message and adds nothing.
    Page().Editor()->members()->setSelectedKindIndex(4);
    TypeInto(patternBox, QStringLiteral("(Shorts"));
    Click(Visible(page, "AddMember"));
    QQuickItem* error = Visible(page, "PatternError");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->property("text").toString(), QString::fromLatin1(MembersSectionViewModel::kRegexMessage));
    EXPECT_EQ(Stored(id)->Members.size(), 2);

    // The switch stores the rule off; a colour from the flyout is stored at once.
    Click(Visible(page, "EnabledSwitch"));
    EXPECT_FALSE(Stored(id)->Enabled);
    Click(Visible(page, "ColourButton"));
    QList<QQuickItem*> colours = All(m_window->contentItem(), "ColourChoice"); // in the window's overlay
    ASSERT_EQ(colours.size(), 7);
    Click(colours.at(3));
    EXPECT_EQ(Stored(id)->Color, RuleColors::All().at(3));
    Picture(QStringLiteral("rule-editor-typed-dark"));

    // Removing the first site by its bin button.
    QList<QQuickItem*> bins = All(page, "RemoveMember");
    ASSERT_EQ(bins.size(), 2);
    Click(bins.first());
    ASSERT_EQ(Stored(id)->Members.size(), 1);
    EXPECT_EQ(Stored(id)->Members.first().Pattern, QStringLiteral("youtube.com"));

    // Back to the list, where the rule shows with its name as typed, as plain text.
    Click(Visible(page, "NameBox"));
    Click(Visible(page, "Back"));
    QCoreApplication::processEvents();
    Page().ShowRule(std::nullopt);
    EXPECT_FALSE(Page().isEditing());
    QList<QQuickItem*> names = All(page, "RuleName");
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names.first()->property("text").toString(), QStringLiteral("Video <i>sites</i>"));
}

// Scrolled through, the editor's rows pass under its head; back on the list, nothing of the editor
// stays on screen: the window shows what a new window on the list shows.
TEST_F(RulesPageTest, NothingOfTheEditorStaysOnScreenAfterLeavingIt)
{
    WithEditor = true;
    const qint64 id = Store(QStringLiteral("Games"), true, 60,
        { GuardMember { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("steam.exe") },
            GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("itch.io") } });
    for (const Variant& v : kVariants) {
        Theme::instance()->setRequestedVariant(v.variant);
        QQuickItem* page = Show({ 1120, 600 });
        ASSERT_NE(page, nullptr);
        Page().ShowRule(id);
        QCoreApplication::processEvents();
        QQuickItem* scroll = Visible(page, "Scroll");
        ASSERT_NE(scroll, nullptr);
        const double end = scroll->property("contentHeight").toDouble() - scroll->height();
        ASSERT_GT(end, 400) << "the editor scrolls";
        for (double y = 0; y < end; y += 37) {
            scroll->setProperty("contentY", y);
            OnScreen();
        }
        Page().ShowRule(std::nullopt);
        QCoreApplication::processEvents();
        ASSERT_FALSE(Page().isEditing());
        const QImage shown = OnScreen();

        ASSERT_NE(Show({ 1120, 600 }), nullptr);
        const QImage fresh = OnScreen();
        ASSERT_EQ(shown.size(), fresh.size());
        int stray = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                stray += shown.pixel(x, y) != fresh.pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(stray, 0) << v.name;
        if (stray != 0) {
            const QDir folder(QStringLiteral(QV_GALLERY_DIR "/pictures"));
            folder.mkpath(QStringLiteral("."));
            shown.save(folder.filePath(QStringLiteral("rules-after-editor-%1.png").arg(QLatin1String(v.name))));
        }
    }
}

TEST_F(RulesPageTest, TheEditorsWarningAndBlockStoreTheirClicks)
{
    WithEditor = true;
    const qint64 id = Store(QStringLiteral("Games"), true, -1);
    Theme::instance()->setRequestedVariant(Theme::Light);
    QQuickItem* page = Show({ 1120, 2600 });
    ASSERT_NE(page, nullptr);
    Page().ShowRule(id);
    QCoreApplication::processEvents();

    Click(Visible(page, "RestrictSwitch"));
    EXPECT_TRUE(Stored(id)->Config.RestrictEnabled);
    Click(Visible(page, "FullScreenOption"));
    EXPECT_EQ(Stored(id)->Config.WarnStyle, WarnStyle::FullScreen);
    ASSERT_NE(Visible(page, "StayCard"), nullptr) << "a full-screen warning shows its stay";
    Picture(QStringLiteral("rule-editor-sections-light"));
}

TEST_F(RulesPageTest, PicturesOfTheEditorInBothThemesAndLocked)
{
    WithEditor = true;
    Used(QTime(8, 0), 1500, "steam.exe", "Steam");
    Used(QTime(9, 0), 300, "chrome.exe", "Watch - youtube.com - Google Chrome");
    const qint64 id = Store(QStringLiteral("Games"), true, 60,
        { GuardMember { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("steam.exe") },
            GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("itch.io") },
            GuardMember { .MatchType = MatchType::TitleRegex, .Pattern = QStringLiteral("(Shorts|Reels)") } });
    const qint64 empty = Store(QStringLiteral("Nothing yet"), true, -1);
    GuardGroup bare = *Stored(empty);
    bare.Config.WarnEnabled = false;
    m_groups->Save(bare);
    for (const Variant& v : kVariants) {
        Theme::instance()->setRequestedVariant(v.variant);
        QQuickItem* page = Show({ 1120, 1000 });
        ASSERT_NE(page, nullptr);
        Page().ShowRule(id);
        Page().OnShown();
        QCoreApplication::processEvents();
        ASSERT_NE(Visible(page, "TodayCard"), nullptr);
        EXPECT_EQ(All(page, "StatusCard").size(), 2);
        EXPECT_EQ(Visible(page, "NoLimits"), nullptr);
        Picture(QStringLiteral("rule-editor-%1").arg(QLatin1String(v.name)));

        Page().ShowRule(empty);
        QCoreApplication::processEvents();
        EXPECT_NE(Visible(page, "NoLimits"), nullptr);
        EXPECT_NE(Visible(page, "EmptyNote"), nullptr);
        EXPECT_TRUE(All(page, "StatusCard").isEmpty());
        Picture(QStringLiteral("rule-editor-empty-%1").arg(QLatin1String(v.name)));
        Page().ShowRule(std::nullopt);
    }

    // Locked: the rule may not go off and its members stay, each with its lock badge.
    SetLocked(true);
    Messages().Send(SettingsLockChangedMessage {});
    Theme::instance()->setRequestedVariant(Theme::Light);
    QQuickItem* page = Show({ 1120, 1000 });
    ASSERT_NE(page, nullptr);
    Page().ShowRule(id);
    QCoreApplication::processEvents();
    QQuickItem* toggle = Visible(page, "EnabledSwitch");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_NE(Visible(page, "SwitchLock"), nullptr);
    EXPECT_NE(Visible(page, "UnlockButton"), nullptr) << "the lock banner shows";
    for (QQuickItem* bin : All(page, "RemoveMember")) {
        EXPECT_FALSE(bin->isEnabled());
    }
    Picture(QStringLiteral("rule-editor-locked-light"));
}

} // namespace
} // namespace qv::testing

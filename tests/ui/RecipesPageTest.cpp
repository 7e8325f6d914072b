#include "app/recipes/RecipesFixture.h"
#include "theme/Theme.h"
#include "viewmodels/recipes/RecipesPageViewModel.h"
#include "windows/QmlModule.h"

#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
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

// The quick-setup page from its QML file over the real recipe service and a fresh database, in a
// window offscreen; any QML warning fails the test.
class RecipesPageTest : public RecipesFixture {
protected:
    void SetUp() override
    {
        RecipesFixture::SetUp();
        Warnings().clear();
        m_previous = qInstallMessageHandler(CollectWarning);
        m_engine = std::make_unique<QQmlEngine>();
        QmlModule::Prepare(*m_engine);
        QObject::connect(m_engine.get(), &QQmlEngine::warnings, [](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors) {
                Warnings().append(error.toString());
            }
        });
        m_listener = std::make_unique<QObject>();
        Messages().Register<NavigateMessage>(
            m_listener.get(), [this](QObject*, const NavigateMessage& m) { Sent << m.toString(); });
        Messages().Register<OpenRuleMessage>(
            m_listener.get(), [this](QObject*, const OpenRuleMessage& m) { Sent << m.toString(); });
    }

    void TearDown() override
    {
        m_window.reset();
        m_engine.reset();
        m_listener.reset();
        Theme::instance()->setRequestedVariant(Theme::Default);
        qInstallMessageHandler(m_previous);
        EXPECT_TRUE(Warnings().isEmpty()) << Warnings().join(QLatin1Char('\n')).toStdString();
        RecipesFixture::TearDown();
    }

    QQuickItem* Show(QSize size)
    {
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(size);
        m_window->setColor(Theme::instance()->lookup(QStringLiteral("Bg")));
        QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/Quintavel/qml/pages/RecipesPage.qml")));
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

    // The named item inside the named card.
    static QQuickItem* In(QQuickItem* page, const char* card, const char* name)
    {
        auto* holder = page->findChild<QQuickItem*>(QLatin1String(card));
        EXPECT_NE(holder, nullptr) << card;
        if (holder == nullptr) {
            return nullptr;
        }
        QList<QQuickItem*> found;
        Collect(holder, QLatin1String(name), found);
        EXPECT_FALSE(found.isEmpty()) << card << " " << name;
        return found.value(0);
    }

    static QList<QQuickItem*> AllIn(QQuickItem* page, const char* card, const char* name)
    {
        QList<QQuickItem*> found;
        if (auto* holder = page->findChild<QQuickItem*>(QLatin1String(card))) {
            Collect(holder, QLatin1String(name), found);
        }
        found.erase(
            std::remove_if(found.begin(), found.end(), [](QQuickItem* i) { return !i->isVisible(); }), found.end());
        return found;
    }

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

    // Clicks into a text box, replaces its text by typing and presses a key (Enter, or Tab to leave).
    void Type(QQuickItem* box, const QString& text, Qt::Key finish)
    {
        ASSERT_NE(box, nullptr);
        box->forceActiveFocus();
        QMetaObject::invokeMethod(box, "selectAll");
        for (const QChar c : text) {
            QTest::keyClick(m_window.get(), c.toLatin1());
        }
        QTest::keyClick(m_window.get(), finish);
        QCoreApplication::processEvents();
    }

    void Key(QQuickItem* box, Qt::Key key)
    {
        ASSERT_NE(box, nullptr);
        box->forceActiveFocus();
        QTest::keyClick(m_window.get(), key);
        QCoreApplication::processEvents();
    }

    static QString TextOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

    struct Variant {
        Theme::Variant variant;
        const char* name;
    };
    static constexpr Variant kVariants[] = { { Theme::Dark, "dark" }, { Theme::Light, "light" } };

    QStringList Sent;

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QObject> m_listener;
    QtMessageHandler m_previous = nullptr;
};

TEST_F(RecipesPageTest, PicturesOfTheCardsBeforeAndAfterApplyingInBothThemes)
{
    for (const Variant& v : kVariants) {
        Theme::instance()->setRequestedVariant(v.variant);
        ASSERT_NE(Show({ 1120, 1000 }), nullptr);
        Picture(QStringLiteral("recipes-%1").arg(QLatin1String(v.name)));
    }

    // Applied: "Customize" on the four that can be customised, "✓ Started" while the focus block shows,
    // and a status line under a refused card.
    Recipes().SetSessionNudge(45);
    Page().socialMedia()->applyCommand()->execute();
    SetLocked(true);
    Page().gentleNudge()->applyCommand()->execute();
    Windows.Answer(true);
    ASSERT_TRUE(PollEvents([&] { return Page().gentleNudge()->hasStatus(); }));
    Page().dailyLimit()->applyCommand()->execute();
    Page().bedtime()->applyCommand()->execute();
    BlockShowing = true;
    Page().OnSecond();
    for (const Variant& v : kVariants) {
        Theme::instance()->setRequestedVariant(v.variant);
        QQuickItem* page = Show({ 1120, 1000 });
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(TextOf(In(page, "FocusCard", "Done")), QStringLiteral("✓ Started"));
        EXPECT_TRUE(In(page, "FocusCard", "Done")->isVisible());
        EXPECT_FALSE(In(page, "FocusCard", "Customize")->isVisible());
        EXPECT_TRUE(In(page, "GentleNudgeCard", "Status")->isVisible());
        EXPECT_FALSE(In(page, "SocialMediaCard", "Status")->isVisible());
        Picture(QStringLiteral("recipes-applied-%1").arg(QLatin1String(v.name)));
    }
}

TEST_F(RecipesPageTest, TheSitesAreEditedWithTheAddBoxAndTheChips)
{
    Theme::instance()->setRequestedVariant(Theme::Light);
    QQuickItem* page = Show({ 1120, 1000 });
    ASSERT_NE(page, nullptr);
    QQuickItem* add = In(page, "SocialMediaCard", "AddSite");
    EXPECT_EQ(AllIn(page, "SocialMediaCard", "Site").size(), 5);

    Type(add, QStringLiteral("   "), Qt::Key_Return);
    EXPECT_EQ(Page().socialMedia()->entries().size(), 5) << "only blanks: nothing added";
    Type(add, QStringLiteral(" game.exe "), Qt::Key_Return);
    EXPECT_EQ(Page().socialMedia()->entries().last(), QStringLiteral("game.exe"));
    EXPECT_EQ(TextOf(add), QString()) << "the box is emptied";
    EXPECT_EQ(AllIn(page, "SocialMediaCard", "Site").size(), 6);

    // A click on a chip removes it at once; with the last gone the card cannot be applied.
    while (!AllIn(page, "SocialMediaCard", "Site").isEmpty()) {
        Click(AllIn(page, "SocialMediaCard", "Site").first());
    }
    EXPECT_TRUE(Page().socialMedia()->entries().isEmpty());
    QQuickItem* apply = In(page, "SocialMediaCard", "Apply");
    EXPECT_FALSE(apply->isEnabled());
    Type(add, QStringLiteral("game.exe"), Qt::Key_Enter);
    EXPECT_TRUE(apply->isEnabled());

    Click(apply);
    EXPECT_FALSE(apply->isVisible());
    QQuickItem* customize = In(page, "SocialMediaCard", "Customize");
    EXPECT_TRUE(customize->isVisible());
    Click(customize);
    ASSERT_EQ(Sent.size(), 1);
    EXPECT_TRUE(Sent[0].startsWith(QLatin1String("OpenRuleMessage")));
    EXPECT_TRUE(Rule(QStringLiteral("Social media"))->Enabled);
}

TEST_F(RecipesPageTest, NumbersAndClockTimesAreEditedInPlace)
{
    Theme::instance()->setRequestedVariant(Theme::Dark);
    QQuickItem* page = Show({ 1120, 1000 });
    ASSERT_NE(page, nullptr);

    // Typed values are clipped to the box's bounds; an empty box leaves the number; Up and Down step.
    QQuickItem* minutes = In(page, "SocialMediaCard", "NumberBox");
    EXPECT_EQ(TextOf(minutes), QStringLiteral("30"));
    Type(minutes, QStringLiteral("2"), Qt::Key_Tab);
    EXPECT_EQ(Page().socialMedia()->minutes(), 5);
    Type(minutes, QStringLiteral("9999"), Qt::Key_Tab);
    EXPECT_EQ(Page().socialMedia()->minutes(), 600);
    Type(minutes, QString(), Qt::Key_Tab);
    EXPECT_EQ(Page().socialMedia()->minutes(), 600);
    EXPECT_EQ(TextOf(minutes), QStringLiteral("600"));
    Key(minutes, Qt::Key_Down);
    EXPECT_EQ(Page().socialMedia()->minutes(), 595);

    QQuickItem* hours = In(page, "DailyLimitCard", "NumberBox");
    EXPECT_EQ(TextOf(hours), QStringLiteral("6"));
    Key(hours, Qt::Key_Up);
    EXPECT_EQ(Page().dailyLimit()->limitHours(), 6.5);
    EXPECT_EQ(TextOf(hours), QStringLiteral("6.5"));

    // The bedtime fields step by one hour and five minutes, around midnight.
    QQuickItem* hour = In(page, "BedtimeCard", "HourText");
    QQuickItem* minute = In(page, "BedtimeCard", "MinuteText");
    EXPECT_EQ(TextOf(hour), QStringLiteral("23"));
    Key(hour, Qt::Key_Up);
    EXPECT_EQ(TextOf(hour), QStringLiteral("0"));
    EXPECT_EQ(Page().bedtime()->WarnTime(), QTime(0, 0));
    Key(minute, Qt::Key_Down);
    EXPECT_EQ(Page().bedtime()->WarnTime(), QTime(23, 55));
    EXPECT_EQ(TextOf(minute), QStringLiteral("55"));
    EXPECT_EQ(TextOf(hour), QStringLiteral("23"));
    Type(hour, QStringLiteral("25"), Qt::Key_Tab);
    EXPECT_EQ(TextOf(hour), QStringLiteral("23")) << "out of range: the time stays";
    EXPECT_TRUE(In(page, "BedtimeCard", "Hours")->property("showButtons").isValid());
    EXPECT_FALSE(In(page, "BedtimeCard", "Hours")->property("showButtons").toBool()) << "no spinner buttons";

    // The nudge asks before replacing a nudge that is on; the answer settles the card.
    Recipes().SetSessionNudge(45);
    Click(In(page, "GentleNudgeCard", "Apply"));
    ASSERT_EQ(Windows.Asked.size(), 1);
    EXPECT_EQ(Windows.Asked[0].Body, QStringLiteral("Already set to 45 min."));
    Windows.Answer(true);
    ASSERT_TRUE(PollEvents([&] { return Page().gentleNudge()->isDone(); }));
    EXPECT_TRUE(In(page, "GentleNudgeCard", "Customize")->isVisible());
}

} // namespace
} // namespace qv::testing

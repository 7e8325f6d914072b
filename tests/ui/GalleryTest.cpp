#include "theme/QmlModule.h"
#include "theme/Theme.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace {

// Every warning, critical or fatal message raised while QML runs; the tests expect none.
QStringList& Messages()
{
    static QStringList messages;
    return messages;
}

void CollectMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // The runtime folder is the test machine's business, not the program's.
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    Messages().append(message);
    fprintf(stderr, "%s\n", qPrintable(message));
}

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = { name, nullptr };
    if (QCoreApplication::instance())
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    new QGuiApplication(argc, argv); // lives for the whole test program
    qInstallMessageHandler(CollectMessage);
}

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        Messages().clear();
        engine = std::make_unique<QQmlEngine>();
        qv::QmlModule::Prepare(*engine);
        QObject::connect(engine.get(), &QQmlEngine::warnings, [](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors)
                Messages().append(error.toString());
        });
    }

    void TearDown() override
    {
        window.reset();
        engine.reset();
        qv::Theme::instance()->setRequestedVariant(qv::Theme::Default);
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
    }

    // Loads the gallery into a shown window and waits until it is on screen.
    QQuickWindow* load()
    {
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/uitest/Gallery.qml")));
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        EXPECT_TRUE(window) << component.errorString().toStdString();
        if (!window)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window.get();
    }

    template<typename T = QQuickItem>
    T* find(const char* name, QObject* within = nullptr)
    {
        QObject* root = within ? within : window.get();
        auto* found = root->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(GalleryTest, EveryControlLoadsInBothVariantsAndIsPictured)
{
    struct Case {
        qv::Theme::Variant variant;
        const char* file;
        QRgb background;
    };
    const Case cases[] = {
        { qv::Theme::Dark, "gallery-dark.png", 0xFF16181C },
        { qv::Theme::Light, "gallery-light.png", 0xFFF4F5F7 },
    };
    for (const Case& c : cases) {
        qv::Theme::instance()->setRequestedVariant(c.variant);
        QQuickWindow* shown = load();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->color().rgba(), c.background);
        const QImage picture = shown->grabWindow();
        ASSERT_FALSE(picture.isNull());
        const QString path = QDir(QStringLiteral(QV_GALLERY_DIR)).filePath(QString::fromLatin1(c.file));
        EXPECT_TRUE(picture.save(path)) << path.toStdString();
        // The window's own colour shows in the margin around the sheet.
        EXPECT_EQ(picture.pixel(4, 4), c.background) << c.file;
        window.reset();
    }
}

TEST_F(GalleryTest, OutsideTextShowsMarkupAsWritten)
{
    ASSERT_NE(load(), nullptr);
    for (QQuickItem* text : { find("PART_Title", find("markupCard")), find("markupText") }) {
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->property("textFormat").toInt(), 0 /* Text.PlainText */);
        const QString shown = text->property("text").toString();
        EXPECT_TRUE(shown.startsWith(QLatin1Char('<'))) << shown.toStdString();
        // Rendered as markup, the tags would take no room; as plain text every character does.
        const QFontMetricsF metrics(text->property("font").value<QFont>());
        EXPECT_NEAR(text->property("contentWidth").toDouble(), metrics.horizontalAdvance(shown), 2.0);
    }
}

TEST_F(GalleryTest, SectionCardsFoldOnALeftClickAndRememberIt)
{
    ASSERT_NE(load(), nullptr);
    QQuickItem* card = find("markupCard");
    QQuickItem* header = find("PART_Header", card);
    ASSERT_TRUE(card && header);
    const QPoint centre = header->mapToScene(QPointF(header->width() / 2, header->height() / 2)).toPoint();

    QTest::mouseClick(window.get(), Qt::RightButton, {}, centre);
    EXPECT_TRUE(card->property("isExpanded").toBool());
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre);
    EXPECT_FALSE(card->property("isExpanded").toBool());
    EXPECT_FALSE(find("PART_ContentPresenter", card)->isVisible());
    EXPECT_DOUBLE_EQ(find("PART_Chevron", card)->rotation(), -90);

    // A page built anew finds the section as the user left it; the others as the page set them.
    window.reset();
    ASSERT_NE(load(), nullptr);
    EXPECT_FALSE(find("markupCard")->property("isExpanded").toBool());
    EXPECT_FALSE(find("foldedCard")->property("isExpanded").toBool());
    EXPECT_EQ(find("markupCard")->property("memoryKey").toString(), QStringLiteral("Gallery|1|<b>Rules</b> & <i>limits</i>"));
    // Unfold again so the memory does not leak into other tests.
    QQuickItem* again = find("PART_Header", find("markupCard"));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, again->mapToScene(QPointF(10, 10)).toPoint());
    EXPECT_TRUE(find("markupCard")->property("isExpanded").toBool());
}

TEST_F(GalleryTest, CardsShowOnlyTheirParts)
{
    ASSERT_NE(load(), nullptr);
    QQuickItem* full = find("settingCard");
    QQuickItem* plain = find("plainSettingCard");
    ASSERT_TRUE(full && plain);
    for (const char* part : { "PART_Icon", "PART_Guidance", "PART_HeaderControl", "PART_Body" }) {
        EXPECT_TRUE(find(part, full)->isVisible()) << part;
        EXPECT_FALSE(find(part, plain)->isVisible()) << part;
    }
    QQuickItem* badge = find("lockBadge");
    EXPECT_FALSE(find("lockText", badge)->isVisible());
    badge->setProperty("text", QStringLiteral("Locked"));
    EXPECT_TRUE(find("lockText", badge)->isVisible());
    badge->setProperty("text", QString());
    EXPECT_FALSE(find("lockText", badge)->isVisible());
}

TEST_F(GalleryTest, NumberBoxClipsTypedValuesToItsBounds)
{
    ASSERT_NE(load(), nullptr);
    QQuickItem* box = find("numberBox");
    QQuickItem* text = find("PART_TextBox", box);
    ASSERT_TRUE(box && text);
    struct Case {
        const char* typed;
        double value;
    };
    const Case cases[] = { { "500", 120 }, { "1", 5 }, { "42", 42 }, { "abc", 42 }, { "", 42 } };
    for (const Case& c : cases) {
        text->setProperty("text", QString::fromLatin1(c.typed));
        QMetaObject::invokeMethod(text, "editingFinished");
        EXPECT_DOUBLE_EQ(box->property("value").toDouble(), c.value) << c.typed;
        EXPECT_EQ(text->property("text").toString(), QString::number(c.value)) << c.typed;
    }
    QMetaObject::invokeMethod(box, "increaseRequested");
    EXPECT_DOUBLE_EQ(box->property("value").toDouble(), 43);
}

} // namespace

#include "theme/Theme.h"
#include "windows/QmlModule.h"

#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>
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

    template <typename T = QQuickItem> T* find(const char* name, QObject* within = nullptr)
    {
        QObject* root = within ? within : window.get();
        auto* found = root->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Builds one item from QML text, outside any window, in the theme variant asked for.
    std::unique_ptr<QQuickItem> make(const QByteArray& qml, qv::Theme::Variant variant = qv::Theme::Dark)
    {
        qv::Theme::instance()->setRequestedVariant(variant);
        QQmlComponent component(engine.get());
        component.setData("import QtQuick\nimport Quintavel\n" + qml, QUrl(QStringLiteral("qrc:/uitest/Made.qml")));
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_TRUE(item) << component.errorString().toStdString();
        return item;
    }

    static QColor Colour(const char* key, qv::Theme::Variant variant = qv::Theme::Dark)
    {
        return qv::Theme::instance()->lookup(QString::fromLatin1(key), variant);
    }

    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(GalleryTest, TextRolesTakeTheLaterRolesSizeWeightFontAndColour)
{
    struct Case {
        const char* classes;
        int pixelSize;
        int weight;
        bool display;
        const char* colour;
        double letterSpacing;
    };
    const Case cases[] = {
        { "", 14, 400, false, "Text", 0 },
        { "h1", 28, 600, true, "Text", 0 },
        { "h1 muted", 28, 600, true, "Muted", 0 },
        { "h2", 16, 600, false, "Text", 0 },
        { "h3 faint", 20, 600, true, "Faint", 0 },
        { "faint label", 12, 400, false, "Muted", 0.6 },
        { "danger faint", 12, 400, false, "Faint", 0 },
        { "big", 34, 600, true, "Text", 0 },
        { "display", 48, 700, true, "Text", 0 },
        { "mid", 19, 600, false, "Text", 0 },
        { "body small", 13, 400, false, "Text", 0 },
        { "intro", 16, 400, false, "Text", 0 },
        { "setting", 14, 600, false, "Text", 0 },
        { "unit", 14, 400, false, "Muted", 0 },
        { "muted accent", 14, 400, false, "AccentInk", 0 },
        { "good", 14, 400, false, "Good", 0 },
        { "danger", 14, 400, false, "Danger", 0 },
    };
    for (const Case& c : cases) {
        auto text = make("StyledText { text: \"4h 05m\"; classes: \"" + QByteArray(c.classes) + "\" }");
        ASSERT_TRUE(text) << c.classes;
        const QFont font = text->property("font").value<QFont>();
        EXPECT_EQ(font.pixelSize(), c.pixelSize) << c.classes;
        EXPECT_EQ(font.weight(), c.weight) << c.classes;
        EXPECT_EQ(font.family(), c.display ? qv::Theme::instance()->displayFont() : qv::Theme::instance()->bodyFont())
            << c.classes;
        EXPECT_NEAR(font.letterSpacing(), c.letterSpacing, 0.01) << c.classes; // kept in 64ths
        EXPECT_EQ(text->property("color").value<QColor>().rgba(), Colour(c.colour).rgba()) << c.classes;
    }
}

TEST_F(GalleryTest, SharedControlsSayTheirOwnWords)
{
    // The tooltip an item carries, from its attached tooltip object.
    auto toolTip = [](QObject* item) {
        for (QObject* child : item->children()) {
            if (qstrcmp(child->metaObject()->className(), "QQuickToolTipAttached") == 0)
                return child->property("text").toString();
        }
        return QString();
    };
    struct Case {
        const char* qml;
        const char* property;
        QString expected;
    };
    const Case cases[] = {
        { "SavedTick {}", "text", QStringLiteral("\u2713 Saved") },
        { "StyledButton { classes: \"trash\" }", "toolTipText", QStringLiteral("Remove") },
        { "StyledButton { classes: \"primary add\" }", "toolTipText", QStringLiteral("Add") },
        { "StyledButton { classes: \"primary\"; text: \"Save\" }", "toolTipText", QString() },
        { "LockBadge {}", nullptr, QStringLiteral("Settings lock is on: this can only get stricter.") },
    };
    for (const Case& c : cases) {
        auto item = make(c.qml);
        ASSERT_TRUE(item) << c.qml;
        const QString said = c.property ? item->property(c.property).toString() : toolTip(item.get());
        EXPECT_EQ(said, c.expected) << c.qml;
    }
    // The saved notice is there from the start, but unseen until a save lights it.
    EXPECT_DOUBLE_EQ(make("SavedTick {}")->opacity(), 0);
}

TEST_F(GalleryTest, ButtonsTakeTheirClassLookInEveryState)
{
    enum State { Rest, Pressed, Disabled };
    // "standard" is the toolkit's own look for a state that the theme leaves alone.
    struct Case {
        const char* classes;
        State state;
        const char* fill;
        const char* ink;
        double opacity;
    };
    const Case cases[] = {
        { "", Rest, "standard", "Text", 1 },
        { "", Disabled, "standard", "Faint", 0.5 },
        { "primary", Rest, "Accent", "AccentText", 1 },
        { "primary", Disabled, "Accent", "AccentText", 0.5 },
        { "ghost", Rest, "transparent", "Muted", 1 },
        { "ghost", Disabled, "standard", "Faint", 0.5 },
        { "danger", Rest, "standard", "Danger", 1 },
        { "link", Rest, "transparent", "AccentInk", 1 },
        { "soft", Rest, "Surface2", "Text", 1 },
        { "soft", Disabled, "standard", "Faint", 0.5 },
        { "soft danger", Rest, "Surface2", "Danger", 1 },
        { "chip", Rest, "Surface2", "Text", 1 },
        { "navrow", Rest, "Surface", "Text", 1 },
        { "navrow", Disabled, "standard", "Faint", 0.5 },
        { "seg", Rest, "transparent", "Muted", 1 },
        { "seg selected", Rest, "Surface", "Text", 1 },
        { "seg selected", Pressed, "Surface", "Text", 1 },
        { "seg selected", Disabled, "Surface", "Faint", 0.5 },
        { "tab", Rest, "transparent", "Muted", 1 },
        { "tab selected", Pressed, "Surface", "Text", 1 },
        { "legend", Rest, "transparent", "Text", 1 },
        { "legend picked", Rest, "Surface2", "Text", 1 },
        { "trash", Rest, "transparent", nullptr, 1 },
        { "trash", Pressed, "DangerSoft", nullptr, 1 },
        { "trash armed", Rest, "DangerSoft", nullptr, 1 },
        { "step", Rest, "Track", "Text", 1 },
        { "step", Pressed, "Faint", "Text", 1 },
        { "step", Disabled, "Track", "Text", 0.35 },
    };
    const QColor standard = QColor::fromRgbF(1, 1, 1, 0.2); // the dark variant's wash
    for (const Case& c : cases) {
        const QByteArray state = c.state == Pressed ? "down: true" : c.state == Disabled ? "enabled: false" : "";
        auto button = make("StyledButton { text: \"Go\"; classes: \"" + QByteArray(c.classes) + "\"; " + state + " }");
        ASSERT_TRUE(button) << c.classes;
        const QString what = QStringLiteral("%1 in state %2").arg(QLatin1String(c.classes)).arg(c.state);
        const QColor fill = button->property("background").value<QQuickItem*>()->property("color").value<QColor>();
        if (qstrcmp(c.fill, "transparent") == 0)
            EXPECT_EQ(fill.alpha(), 0) << what.toStdString();
        else if (qstrcmp(c.fill, "standard") == 0)
            EXPECT_EQ(fill.rgba(), standard.rgba()) << what.toStdString();
        else
            EXPECT_EQ(fill.rgba(), Colour(c.fill).rgba()) << what.toStdString();
        if (c.ink) {
            QVariant ink;
            ASSERT_TRUE(QMetaObject::invokeMethod(button.get(), "ink", Q_RETURN_ARG(QVariant, ink)));
            EXPECT_EQ(ink.value<QColor>().rgba(), Colour(c.ink).rgba()) << what.toStdString();
        }
        EXPECT_DOUBLE_EQ(button->opacity(), c.opacity) << what.toStdString();
    }
}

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
    // A plain text shows its text as is; a card title is number text, rendered as rich text with
    // the outside characters escaped. Either way the characters seen are the ones written.
    struct Case {
        const char* name;
        QQuickItem* text;
        QString written;
    };
    const Case cases[] = {
        { "plain text", find("markupText"), QStringLiteral("<b>not bold</b>") },
        { "section card title", find("PART_Title", find("markupCard")),
            QStringLiteral("<b>Rules</b> & <i>limits</i>") },
        { "setting card title", find("PART_Title", find("markupSettingCard")),
            QStringLiteral("<i>Pause</i> & <u>resume</u>") },
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.text, nullptr) << c.name;
        const QString shown = c.text->property("text").toString();
        QString seen = shown;
        if (c.text->property("textFormat").toInt() != 0 /* Text.PlainText */) {
            EXPECT_EQ(c.text->property("textFormat").toInt(), 1 /* Text.RichText */) << c.name;
            // Every '<' and '&' of the outside text arrives escaped; none of its tags survive.
            EXPECT_TRUE(shown.contains(QStringLiteral("&lt;"))) << c.name << ": " << shown.toStdString();
            EXPECT_TRUE(shown.contains(QStringLiteral("&amp;"))) << c.name << ": " << shown.toStdString();
            for (const char* tag : { "<b>", "<i>", "<u>" })
                EXPECT_FALSE(shown.contains(QLatin1String(tag))) << c.name << ": " << shown.toStdString();
            QTextDocument document;
            document.setHtml(shown);
            seen = document.toPlainText();
        }
        EXPECT_EQ(seen, c.written) << c.name;
        // Rendered as markup, the tags would take no room; shown as written every character does.
        // (The natural width: a wrapping rich text reports its whole line as content width.)
        const QFontMetricsF metrics(c.text->property("font").value<QFont>());
        EXPECT_NEAR(c.text->implicitWidth(), metrics.horizontalAdvance(c.written), 2.0) << c.name;
    }
}

TEST_F(GalleryTest, CardTitlesAndGuidanceStyleTheirFigures)
{
    ASSERT_NE(load(), nullptr);
    // The figure of a card's title or guidance is one semi-bold run; the words around it stay in
    // the text's own look, outside any styled run.
    struct Case {
        const char* card;
        const char* part;
        const char* figure;
        const char* words;
    };
    const Case cases[] = {
        { "settingCard", "PART_Title", "5", "Warn " },
        { "settingCard", "PART_Guidance", "10", "A warning " },
        { "markupSettingCard", "PART_Guidance", "3", "Up to " },
        { "foldedCard", "PART_Title", "2", "Folded section " },
    };
    for (const Case& c : cases) {
        QQuickItem* text = find(c.part, find(c.card));
        ASSERT_NE(text, nullptr) << c.card << " " << c.part;
        const QString shown = text->property("text").toString();
        const QString figureRun
            = QStringLiteral("font-weight:600\">") + QLatin1String(c.figure) + QStringLiteral("</span>");
        EXPECT_TRUE(shown.contains(figureRun)) << c.card << " " << c.part << ": " << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("pre-wrap\">") + QLatin1String(c.words) + QStringLiteral("<span")))
            << c.card << " " << c.part << ": " << shown.toStdString();
    }
}

TEST_F(GalleryTest, WrappedGuidanceTakesJustItsLines)
{
    ASSERT_NE(load(), nullptr);
    // A guidance of two lines is as tall as its two lines, and the card around it no taller.
    for (const char* card : { "fixedCard", "markupSettingCard" }) {
        QQuickItem* guidance = find("PART_Guidance", find(card));
        ASSERT_NE(guidance, nullptr) << card;
        // (Rich text reports no line count: the lines are told by the height of one line.)
        const double line = QFontMetricsF(guidance->property("font").value<QFont>()).height();
        EXPECT_GT(guidance->property("contentHeight").toDouble(), 1.5 * line) << card;
        EXPECT_LT(guidance->property("contentHeight").toDouble(), 2.5 * line) << card;
        EXPECT_DOUBLE_EQ(guidance->height(), guidance->property("contentHeight").toDouble()) << card;
        QQuickItem* title = find("PART_Title", find(card));
        ASSERT_NE(title, nullptr) << card;
        EXPECT_GT(title->width(), 200) << card;
        // Title, then guidance right below it (3 apart in a setting card, 2 in a section card).
        const double gap = guidance->mapToScene({ 0, 0 }).y() - title->mapToScene({ 0, title->height() }).y();
        EXPECT_LE(gap, 3.0) << card;
        EXPECT_GE(gap, 2.0) << card;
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
    EXPECT_EQ(
        find("markupCard")->property("memoryKey").toString(), QStringLiteral("Gallery|1|<b>Rules</b> & <i>limits</i>"));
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
    QSignalSpy modified(box, SIGNAL(valueModified()));
    const Case cases[] = { { "500", 120 }, { "1", 5 }, { "42", 42 }, { "abc", 42 }, { "", 42 } };
    for (const Case& c : cases) {
        text->setProperty("text", QString::fromLatin1(c.typed));
        QMetaObject::invokeMethod(text, "editingFinished");
        EXPECT_DOUBLE_EQ(box->property("value").toDouble(), c.value) << c.typed;
        EXPECT_EQ(text->property("text").toString(), QString::number(c.value)) << c.typed;
    }
    QMetaObject::invokeMethod(box, "increaseRequested");
    EXPECT_DOUBLE_EQ(box->property("value").toDouble(), 43);
    EXPECT_EQ(modified.count(), 4) << "each committed change the user made, and no unchanged one";

    // Clipped by new bounds, or set by code: no change of the user's.
    box->setProperty("maximum", 40);
    EXPECT_DOUBLE_EQ(box->property("value").toDouble(), 40);
    box->setProperty("value", 20);
    EXPECT_EQ(modified.count(), 4);
}

TEST_F(GalleryTest, AnOptionReportsAPickAndShowsItsValue)
{
    QQuickWindow* shown = load();
    ASSERT_NE(shown, nullptr);
    QQuickItem* option = find("optionButton");
    ASSERT_NE(option, nullptr);
    QSignalSpy picked(option, SIGNAL(picked()));
    auto click = [&] {
        const QPointF centre = option->mapToScene(QPointF(option->width() / 2, option->height() / 2));
        QTest::mouseClick(shown, Qt::LeftButton, {}, centre.toPoint());
    };

    // The chosen option clicked again: nothing to report, and it stays chosen.
    click();
    EXPECT_EQ(picked.count(), 0);
    EXPECT_TRUE(option->property("checked").toBool());
    // Not chosen: a click reports the pick, and the option shows its value until the owner changes it.
    option->setProperty("value", false);
    click();
    EXPECT_EQ(picked.count(), 1);
    EXPECT_FALSE(option->property("checked").toBool());
    option->setProperty("value", true);
    EXPECT_TRUE(option->property("checked").toBool());
}

} // namespace

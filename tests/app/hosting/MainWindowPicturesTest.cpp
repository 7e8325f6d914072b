// Pictures of the program's main window, as the running program builds it, on every page that the
// program has, in the dark and the light theme. The PNGs go to the build folder (QV_PICTURE_DIR) for
// people to look at; the test fails on any Qt or QML warning while the window is shown.

#include "HostingFixture.h"
#include "hosting/App.h"
#include "hosting/ServiceContainer.h"
#include "theme/Theme.h"
#include "ui/OffscreenMonitor.h"
#include "viewmodels/MainWindowViewModel.h"
#include "viewmodels/NavigationItems.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSize>
#include <QTest>
#include <optional>

using namespace qv;
using namespace qv::test;

namespace {

QStringList& Warnings()
{
    static QStringList warnings;
    return warnings;
}

void CollectWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    fprintf(stderr, "%s\n", qPrintable(message));
    // The tray host and the runtime folder are the test machine's business, not the window's.
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("QStandardPaths:"))
        || message.contains(QLatin1String("systemTrayWindowChanged"))
        || message.contains(QLatin1String("does not support raise()"))) {
        return;
    }
    Warnings().append(message);
}

// How many different colours a picture has in a coarse sample: a blank or one-colour picture has one.
int Colours(const QImage& picture)
{
    QSet<QRgb> seen;
    for (int y = 0; y < picture.height(); y += 7) {
        for (int x = 0; x < picture.width(); x += 7) {
            seen.insert(picture.pixel(x, y));
        }
    }
    return static_cast<int>(seen.size());
}

// Every item under `root` in the window's item tree that has the property.
void CollectWithProperty(QQuickItem* root, const char* property, QList<QQuickItem*>& found)
{
    for (QQuickItem* child : root->childItems()) {
        if (child->property(property).isValid()) {
            found << child;
        }
        CollectWithProperty(child, property, found);
    }
}

// The first item under `root` in the window's item tree with the given object name.
QQuickItem* FindItem(QQuickItem* root, const QString& name)
{
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name) {
            return child;
        }
        if (QQuickItem* found = FindItem(child, name)) {
            return found;
        }
    }
    return nullptr;
}

class MainWindowPicturesTest : public HostingFixture {
protected:
    void SetUp() override
    {
        HostingFixture::SetUp();
        Warnings().clear();
        m_previous = qInstallMessageHandler(CollectWarning);
    }
    void TearDown() override
    {
        m_app.reset();
        qInstallMessageHandler(m_previous);
        Theme::instance()->setRequestedVariant(Theme::Default);
        HostingFixture::TearDown();
    }

    // Starts the program minimised and opens its main window: the window once it is on screen, or null.
    QQuickWindow* OpenMainWindow()
    {
        CommandLineOptions options;
        options.Minimized = true;
        m_app = std::make_unique<App>(options);
        m_app->Start();
        m_app->ShowMainWindow();
        QQuickWindow* window = m_app->MainWindow();
        return window != nullptr && QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }

    // The keys of the navigation's pages, in the list's order.
    static QStringList PageKeys(MainWindowViewModel& model)
    {
        QStringList keys;
        NavigationItems* items = model.navigationItems();
        for (int row = 0; row < items->rowCount(); ++row) {
            if (!items->keyAt(row).isEmpty()) {
                keys << items->keyAt(row);
            }
        }
        return keys;
    }

    std::unique_ptr<App> m_app;
    QtMessageHandler m_previous = nullptr;
};

TEST_F(MainWindowPicturesTest, EveryPageInBothThemes)
{
    QQuickWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    MainWindowViewModel& model = m_app->Services().MainWindow();

    // Every page of the navigation; without any, the window as it opens.
    QStringList keys = PageKeys(model);
    if (keys.isEmpty()) {
        keys << model.currentKey();
    }

    const QDir folder(QStringLiteral(QV_PICTURE_DIR));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const struct {
        Theme::Variant variant;
        const char* name;
    } themes[] = { { Theme::Dark, "dark" }, { Theme::Light, "light" } };
    // The window as it opens, then filling the end-to-end desktop's two common monitors.
    const struct {
        QSize size;
        QString prefix;
    } sizes[] = { { window->size(), QStringLiteral("mainwindow") },
        { QSize(1280, 800), QStringLiteral("mainwindow-1280x800") },
        { QSize(1920, 1080), QStringLiteral("mainwindow-1920x1080") } };
    for (const auto& size : sizes) {
        window->resize(size.size);
        QRgb corner[2] = {};
        for (std::size_t t = 0; t < std::size(themes); ++t) {
            Theme::instance()->setRequestedVariant(themes[t].variant);
            for (const QString& key : keys) {
                model.navigate(key);
                QCoreApplication::processEvents();
                const QImage picture = window->grabWindow();
                ASSERT_FALSE(picture.isNull()) << key.toStdString();
                EXPECT_EQ(picture.size(), size.size) << key.toStdString();
                EXPECT_GT(Colours(picture), 4) << "the " << key.toStdString() << " page shows something";
                corner[t] = picture.pixel(picture.width() - 2, picture.height() - 2);
                const QString path = folder.filePath(
                    QStringLiteral("%1-%2-%3.png").arg(size.prefix, QLatin1String(themes[t].name), key));
                EXPECT_TRUE(picture.save(path)) << path.toStdString();
            }
        }
        EXPECT_GT(qGray(corner[1]), qGray(corner[0])) << "the light theme's page is lighter than the dark one's";
    }
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().join(u'\n').toStdString();
}

// The page's title: the topmost visible text in the title role under the item.
QQuickItem* PageTitle(QQuickItem* item, QQuickItem* best = nullptr)
{
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible()) {
            continue;
        }
        if (child->property("classes").toString().split(u' ').contains(QStringLiteral("h1"))
            && (best == nullptr || child->mapToScene(QPointF()).y() < best->mapToScene(QPointF()).y())) {
            best = child;
        }
        best = PageTitle(child, best);
    }
    return best;
}

// Every page's title starts at one place from the page's top-left corner, in a window of the first
// width and in wider ones, where a page's content column is centred.
TEST_F(MainWindowPicturesTest, EveryPageTitleStartsAtTheSamePlace)
{
    QQuickWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    MainWindowViewModel& model = m_app->Services().MainWindow();
    const QStringList keys = PageKeys(model);
    ASSERT_GT(keys.size(), 2);
    for (const int width : { 1120, 1280, 1900 }) {
        window->resize(width, 800);
        std::optional<QPointF> first;
        for (const QString& key : keys) {
            model.navigate(key);
            QCoreApplication::processEvents();
            ASSERT_FALSE(window->grabWindow().isNull()); // laid out at that width
            QQuickItem* host = FindItem(window->contentItem(), QStringLiteral("PageHost"));
            ASSERT_NE(host, nullptr);
            QQuickItem* title = PageTitle(host);
            ASSERT_NE(title, nullptr) << key.toStdString();
            const QPointF at = title->mapToItem(host, QPointF());
            if (!first) {
                first = at;
            }
            EXPECT_EQ(at.x(), 34) << key.toStdString() << " at " << width;
            EXPECT_NEAR(at.y(), first->y(), 2) << key.toStdString() << " at " << width;
        }
    }
}

// The home page's guide card is 16:9 of the content column, and what follows it starts below it, at
// every width the window is given and as soon as the window has been laid out once for that width.
TEST_F(MainWindowPicturesTest, TheHomeSectionsStartBelowTheGuideCardAtEveryWidth)
{
    QQuickWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    m_app->Services().MainWindow().navigate(QStringLiteral("home"));

    for (const int width : { 1120, 1500, 960, 1900, 1120 }) {
        window->resize(width, 800);
        QCoreApplication::processEvents();
        ASSERT_FALSE(window->grabWindow().isNull()); // one frame: the polish of every item is done
        QQuickItem* guide = FindItem(window->contentItem(), QStringLiteral("Guide"));
        ASSERT_NE(guide, nullptr);
        ASSERT_TRUE(guide->isVisible());
        const QList<QQuickItem*> rows = guide->parentItem()->childItems();
        const qsizetype at = rows.indexOf(guide);
        ASSERT_GE(at, 0);
        ASSERT_LT(at + 1, rows.size());
        QQuickItem* next = rows[at + 1];
        EXPECT_NEAR(guide->height(), guide->width() * 9 / 16, 1.0) << "window width " << width;
        EXPECT_GE(next->y(), guide->y() + guide->height()) << "window width " << width;
    }
}

// Whichever page is opened, from the top of the list or its bottom, its row in the navigation list is
// in view, in a window too low to show the whole list.
TEST_F(MainWindowPicturesTest, TheOpenedPageIsInViewInTheNavigationList)
{
    QQuickWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    window->resize(1120, 560);
    QCoreApplication::processEvents();
    ASSERT_FALSE(window->grabWindow().isNull()); // laid out at that height
    MainWindowViewModel& model = m_app->Services().MainWindow();
    const QStringList keys = PageKeys(model);
    ASSERT_GT(keys.size(), 2);
    QQuickItem* nav = FindItem(window->contentItem(), QStringLiteral("Nav"));
    ASSERT_NE(nav, nullptr);

    for (const QString& key : { keys.last(), keys.first(), keys.last(), keys[keys.size() / 2], keys.first() }) {
        model.navigate(key);
        QCoreApplication::processEvents();
        ASSERT_FALSE(window->grabWindow().isNull());
        auto* current = nav->property("currentItem").value<QQuickItem*>();
        ASSERT_NE(current, nullptr) << key.toStdString();
        const double top = nav->property("contentY").toDouble();
        ASSERT_LT(nav->height(), nav->property("contentHeight").toDouble()) << "the list scrolls";
        EXPECT_GE(current->y(), top - 0.5) << key.toStdString();
        EXPECT_LE(current->y() + current->height(), top + nav->height() + 0.5) << key.toStdString();
    }
}

// The settings page names the platform it runs on: on Linux the program starts at sign-in, not
// "with Windows".
TEST_F(MainWindowPicturesTest, TheSettingsPageSpeaksOfSignInOnLinux)
{
    QQuickWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    m_app->Services().MainWindow().navigate(QStringLiteral("settings"));
    QCoreApplication::processEvents();
    const QImage picture = window->grabWindow();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QDir(QStringLiteral(QV_PICTURE_DIR)).filePath(QStringLiteral("settings-linux.png"))));
    const QObject* card = window->findChild<QObject*>(QStringLiteral("StartCard"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->property("title").toString(), QStringLiteral("Start at sign-in"));
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().join(u'\n').toStdString();
}

// On every page with an introduction beside its flow diagram, the introduction's lines are drawn
// centred on the row, however its width changed while the page was laid out.
TEST_F(MainWindowPicturesTest, EveryIntroductionIsCentredBesideItsDiagram)
{
    QQuickWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    MainWindowViewModel& model = m_app->Services().MainWindow();
    int rows = 0;
    for (const QString& key : PageKeys(model)) {
        model.navigate(key);
        QCoreApplication::processEvents();
        ASSERT_FALSE(window->grabWindow().isNull());
        QList<QQuickItem*> introRows;
        CollectWithProperty(window->contentItem(), "intro", introRows);
        for (QQuickItem* row : std::as_const(introRows)) {
            auto* text = row->property("intro").value<QQuickItem*>();
            if (text == nullptr || !row->isVisible() || text->property("text").toString().isEmpty()) {
                continue;
            }
            ++rows;
            const double drawn = text->property("contentHeight").toDouble();
            const bool centred = text->property("verticalAlignment").toInt() == Qt::AlignVCenter;
            const double top = text->y() + (centred ? (text->height() - drawn) / 2 : 0);
            EXPECT_NEAR(top + drawn / 2, row->height() / 2, 1.5) << key.toStdString();
        }
    }
    EXPECT_GT(rows, 3) << "pages with an introduction row were seen";
}

} // namespace

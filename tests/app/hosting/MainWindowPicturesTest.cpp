// Pictures of the program's main window, as the running program builds it, on every page that the
// program has, in the dark and the light theme. The PNGs go to the build folder (QV_PICTURE_DIR) for
// people to look at; the test fails on any Qt or QML warning while the window is shown.

#include "HostingFixture.h"
#include "hosting/App.h"
#include "hosting/ServiceContainer.h"
#include "theme/Theme.h"
#include "viewmodels/MainWindowViewModel.h"
#include "viewmodels/NavigationItems.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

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

    std::unique_ptr<App> m_app;
    QtMessageHandler m_previous = nullptr;
};

TEST_F(MainWindowPicturesTest, EveryPageInBothThemes)
{
    CommandLineOptions options;
    options.Minimized = true;
    m_app = std::make_unique<App>(options);
    m_app->Start();
    m_app->ShowMainWindow();
    QQuickWindow* window = m_app->MainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    MainWindowViewModel& model = m_app->Services().MainWindow();

    // Every page of the navigation; without any, the window as it opens.
    QStringList keys;
    NavigationItems* items = model.navigationItems();
    for (int row = 0; row < items->rowCount(); ++row) {
        if (!items->keyAt(row).isEmpty()) {
            keys << items->keyAt(row);
        }
    }
    if (keys.isEmpty()) {
        keys << model.currentKey();
    }

    const QDir folder(QStringLiteral(QV_PICTURE_DIR));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const struct {
        Theme::Variant variant;
        const char* name;
    } themes[] = { { Theme::Dark, "dark" }, { Theme::Light, "light" } };
    QRgb corner[2] = {};
    for (std::size_t t = 0; t < std::size(themes); ++t) {
        Theme::instance()->setRequestedVariant(themes[t].variant);
        for (const QString& key : keys) {
            model.navigate(key);
            QCoreApplication::processEvents();
            const QImage picture = window->grabWindow();
            ASSERT_FALSE(picture.isNull()) << key.toStdString();
            EXPECT_GT(Colours(picture), 4) << "the " << key.toStdString() << " page shows something";
            corner[t] = picture.pixel(picture.width() - 2, picture.height() - 2);
            const QString path = folder.filePath(
                QStringLiteral("mainwindow-%1-%2.png").arg(QLatin1String(themes[t].name), key));
            EXPECT_TRUE(picture.save(path)) << path.toStdString();
        }
    }
    EXPECT_GT(qGray(corner[1]), qGray(corner[0])) << "the light theme's page is lighter than the dark one's";
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().join(u'\n').toStdString();
}

} // namespace

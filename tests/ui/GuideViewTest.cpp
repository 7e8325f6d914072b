#include "controls/guide/GuideStage.h"
#include "guide/GuideCatalog.h"
#include "interaction/INarrationPlayer.h"
#include "services/GuideNarration.h"
#include "theme/Theme.h"
#include "viewmodels/ICommand.h"
#include "viewmodels/guide/GuideViewModel.h"
#include "windows/QmlModule.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace qv::testing {
namespace {

QStringList& GuideWarnings()
{
    static QStringList warnings;
    return warnings;
}

void CollectGuideWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("QStandardPaths:"))) {
        return;
    }
    fprintf(stderr, "%s\n", qPrintable(message));
    GuideWarnings().append(message);
}

class SilentPlayer final : public INarrationPlayer {
public:
    void Play(const QByteArray&) override { ++Plays; }
    void Silence() override { ++Silences; }
    int Plays = 0;
    int Silences = 0;
};

// The stage drawn straight into a picture, once its pictures are decoded: its frames follow from
// slide, seconds and size alone. Qt also draws large pictures with helper threads of the global pool;
// they are let go before the picture is returned, as idle ones left at exit upset the leak checker.
QImage Draw(const GuideSlide& slide, double seconds, QSize size = QSize(320, 180))
{
    GuideStage stage;
    stage.setSize(size);
    stage.setSlide(slide);
    stage.setSeconds(seconds);
    stage.Load(slide);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(static_cast<int>(slide.Shots.size()), stage.CachedCount());
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    stage.paint(&painter);
    painter.end();
    QThreadPool::globalInstance()->waitForDone();
    return picture;
}

// How far two pictures are apart (in the given part, or all of them): the largest difference of any
// channel of any pixel.
int Distance(const QImage& a, const QImage& b, QRect part = QRect())
{
    if (part.isNull()) {
        part = a.rect();
    }
    int largest = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)) });
        }
    }
    return largest;
}

TEST(GuideStageTest, BareSlidesShowTheDarkRoundedStage)
{
    const std::vector<GuideSlide>& slides = GuideCatalog::Slides();
    // A shots slide without shots, the intro and the promise.
    for (const GuideSlide& slide : { GuideSlide {}, slides[0], slides[12] }) {
        const QImage picture = Draw(slide, 1.3);
        EXPECT_EQ(qRgb(0x0F, 0x11, 0x14), picture.pixel(160, 90) | 0xFF000000);
        EXPECT_EQ(qRgb(0x0F, 0x11, 0x14), picture.pixel(20, 2) | 0xFF000000);
        // The 14-unit rounded corner leaves the very corner clear.
        EXPECT_EQ(0, qAlpha(picture.pixel(0, 0)));
        EXPECT_EQ(0, qAlpha(picture.pixel(319, 179)));
    }
    // A stage that was never given a slide draws the same.
    GuideStage stage;
    stage.setSize(QSizeF(100, 60));
    QImage empty(100, 60, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    QPainter painter(&empty);
    stage.paint(&painter);
    EXPECT_EQ(qRgb(0x0F, 0x11, 0x14), empty.pixel(50, 30) | 0xFF000000);
}

TEST(GuideStageTest, ANewShotFadesInOverTheRestingOneIn035Seconds)
{
    const GuideSlide& slide = GuideCatalog::Slides()[1];
    // history.jpg alone and opaque, on the same camera path.
    GuideSlide historyOnly = slide;
    historyOnly.Shots.erase(historyOnly.Shots.begin());
    historyOnly.Shots[0].StartSeconds = 0;

    const QImage before = Draw(slide, 1.8999);
    const QImage start = Draw(slide, 1.9);
    const QImage half = Draw(slide, 2.075);
    const QImage opaque = Draw(slide, 2.25);
    EXPECT_EQ(0, Distance(before, start)) << "history.jpg starts fully transparent over usage.jpg at rest";
    // While its camera still shows most of the picture, history.jpg has bars at the sides, through
    // which usage.jpg stays in view; between them it covers usage.jpg from 2.25 s on.
    const QRect middle(60, 5, 200, 170);
    EXPECT_EQ(0, Distance(opaque, Draw(historyOnly, 2.25), middle)) << "from 2.25 s history.jpg is opaque";
    EXPECT_NE(0, Distance(opaque, Draw(historyOnly, 2.25))) << "usage.jpg shows through the bars";
    EXPECT_GT(Distance(half, start), 10);

    // Halfway: each pixel about the mean of the two pictures.
    const QImage historyHalf = Draw(historyOnly, 2.075);
    int off = 0;
    for (int y = middle.top(); y < middle.bottom(); y += 5) {
        for (int x = middle.left(); x < middle.right(); x += 5) {
            const int mean = (qGreen(start.pixel(x, y)) + qGreen(historyHalf.pixel(x, y))) / 2;
            off = std::max(off, std::abs(qGreen(half.pixel(x, y)) - mean));
        }
    }
    EXPECT_LE(off, 3);
}

TEST(GuideStageTest, TheCameraZoomsFromTheWholePictureOntoItsFocus)
{
    const GuideSlide& slide = GuideCatalog::Slides()[4];
    const QImage whole = Draw(slide, 0.35);
    const QImage moving = Draw(slide, 0.6);
    const QImage settled = Draw(slide, 0.9);
    EXPECT_EQ(0, Distance(settled, Draw(slide, 5)));
    EXPECT_GT(Distance(whole, moving), 20);
    EXPECT_GT(Distance(moving, settled), 20);
    // The whole 1956 × 1401 picture in a 16:9 box leaves wide bars at the sides; the focus, widened to
    // the box's aspect, narrow ones.
    EXPECT_EQ(qRgb(0x0F, 0x11, 0x14), whole.pixel(25, 90) | 0xFF000000);
    EXPECT_NE(qRgb(0x0F, 0x11, 0x14), settled.pixel(25, 90) | 0xFF000000);
}

// The guide card from its QML file on a real guide view model in a window offscreen; any QML warning
// fails the test.
class GuideViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuideWarnings().clear();
        m_previous = qInstallMessageHandler(CollectGuideWarning);
        m_engine = std::make_unique<QQmlEngine>();
        QmlModule::Prepare(*m_engine);
        QObject::connect(m_engine.get(), &QQmlEngine::warnings, [](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors) {
                GuideWarnings().append(error.toString());
            }
        });
        m_narration = std::make_unique<GuideNarration>(m_player);
        m_guide = std::make_unique<GuideViewModel>(*m_narration);
    }

    void TearDown() override
    {
        m_window.reset();
        m_engine.reset();
        m_guide.reset();
        QThreadPool::globalInstance()->waitForDone();
        Theme::instance()->setRequestedVariant(Theme::Default);
        qInstallMessageHandler(m_previous);
        EXPECT_TRUE(GuideWarnings().isEmpty()) << GuideWarnings().join(QLatin1Char('\n')).toStdString();
    }

    QQuickItem* Show(int width)
    {
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(width + 40, static_cast<int>(width * 0.5625) + 40);
        m_window->setColor(Theme::instance()->lookup(QStringLiteral("Bg")));
        QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/Quintavel/qml/views/GuideView.qml")));
        QObject* made = component.createWithInitialProperties(
            { { QStringLiteral("viewModel"), QVariant::fromValue(static_cast<QObject*>(m_guide.get())) } });
        auto* item = qobject_cast<QQuickItem*>(made);
        if (item == nullptr) {
            ADD_FAILURE() << component.errorString().toStdString();
            delete made;
            return nullptr;
        }
        item->setParent(m_window.get());
        item->setParentItem(m_window->contentItem());
        item->setPosition(QPointF(20, 20));
        item->setWidth(width);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return item;
    }

    // The item of that name in the visual tree under root (repeated items are not QObject children).
    static QQuickItem* Search(QQuickItem* root, const QString& name)
    {
        if (root->objectName() == name) {
            return root;
        }
        for (QQuickItem* child : root->childItems()) {
            if (QQuickItem* found = Search(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    template <typename T = QQuickItem> T* Find(QQuickItem* root, const char* name)
    {
        auto* found = qobject_cast<T*>(Search(root, QString::fromLatin1(name)));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void Click(QQuickItem* item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    void Save(const QString& name)
    {
        const QDir folder(QStringLiteral(QV_SCREENSHOT_DIR));
        const QImage picture = m_window->grabWindow();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(folder.filePath(name + QStringLiteral(".png"))));
    }

    SilentPlayer m_player;
    std::unique_ptr<GuideNarration> m_narration;
    std::unique_ptr<GuideViewModel> m_guide;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QtMessageHandler m_previous = nullptr;
};

TEST_F(GuideViewTest, EveryKindOfSlideInBothThemes)
{
    const struct {
        Theme::Variant variant;
        const char* name;
    } themes[] = { { Theme::Dark, "dark" }, { Theme::Light, "light" } };
    for (const auto& theme : themes) {
        Theme::instance()->setRequestedVariant(theme.variant);
        QQuickItem* view = Show(960);
        ASSERT_NE(view, nullptr);
        EXPECT_DOUBLE_EQ(540, view->implicitHeight());
        EXPECT_DOUBLE_EQ(540, Find(view, "GuideCard")->height());

        m_guide->GoTo(0);
        QCoreApplication::processEvents();
        EXPECT_TRUE(Find(view, "GuideIntro")->isVisible());
        EXPECT_FALSE(Find(view, "GuidePromise")->isVisible());
        EXPECT_TRUE(Find(view, "GuidePlayDisc")->isVisible());
        EXPECT_DOUBLE_EQ(0.35, Find(view, "GuidePrevious")->opacity());
        EXPECT_DOUBLE_EQ(1, Find(view, "GuideNext")->opacity());
        EXPECT_EQ(QStringLiteral("01 / 13"), Find(view, "GuideKicker")->property("text").toString());
        Save(QStringLiteral("guide-%1-intro").arg(QLatin1String(theme.name)));

        // Slide 1 playing: the first shot moving, at rest, and the second fading in.
        auto* stage = Find<GuideStage>(view, "GuideStage");
        m_guide->GoTo(1);
        QTRY_COMPARE_WITH_TIMEOUT(stage->CachedCount(), 2, 10000);
        m_guide->TogglePlay();
        for (double at : { 0.45, 1.3, 2.075, 3.0 }) {
            m_guide->Advance(at - m_guide->elapsedSeconds());
            QCoreApplication::processEvents();
            Save(QStringLiteral("guide-%1-usage-%2s").arg(QLatin1String(theme.name)).arg(at));
        }
        EXPECT_EQ(QStringLiteral("See your usage"), Find(view, "GuideTitle")->property("text").toString());
        EXPECT_FALSE(Find(view, "GuideIntro")->isVisible());
        EXPECT_FALSE(Find(view, "GuidePlayDisc")->isVisible());
        EXPECT_EQ(m_guide->elapsedSeconds(), Find(view, "GuideStage")->property("seconds").toDouble());
        m_guide->Pause();

        m_guide->GoTo(5);
        QTRY_COMPARE_WITH_TIMEOUT(stage->CachedCount(), 4, 10000);
        m_guide->TogglePlay();
        m_guide->Advance(2.5);
        QCoreApplication::processEvents();
        Save(QStringLiteral("guide-%1-nudge").arg(QLatin1String(theme.name)));
        m_guide->Pause();

        m_guide->GoTo(12);
        QCoreApplication::processEvents();
        EXPECT_TRUE(Find(view, "GuidePromise")->isVisible());
        EXPECT_DOUBLE_EQ(0.35, Find(view, "GuideNext")->opacity());
        EXPECT_EQ(QStringLiteral("13 / 13"), Find(view, "GuideKicker")->property("text").toString());
        Save(QStringLiteral("guide-%1-promise").arg(QLatin1String(theme.name)));
        m_window.reset();
    }
}

TEST_F(GuideViewTest, TheCardDrivesTheTourAndPausesWhenItLeavesTheScreen)
{
    QQuickItem* view = Show(800);
    ASSERT_NE(view, nullptr);

    Click(Find(view, "GuidePlayDisc"));
    EXPECT_TRUE(m_guide->isPlaying());
    EXPECT_EQ(1, m_player.Plays);
    // The card's timer feeds real time while it is on screen.
    QTRY_VERIFY_WITH_TIMEOUT(m_guide->elapsedSeconds() > 0.05, 5000);

    Click(Find(view, "GuideStageArea"));
    EXPECT_FALSE(m_guide->isPlaying());
    Click(Find(view, "GuideStageArea"));
    EXPECT_TRUE(m_guide->isPlaying());

    Click(Find(view, "GuideNext"));
    EXPECT_EQ(1, m_guide->index());
    Click(Find(view, "GuideVoice"));
    EXPECT_TRUE(m_guide->isMuted());
    Click(Find(view, "GuideStep7"));
    EXPECT_EQ(7, m_guide->index());
    EXPECT_TRUE(m_guide->isPlaying());
    Click(Find(view, "GuidePrevious"));
    EXPECT_EQ(6, m_guide->index());

    // Hiding the window pauses; showing it again does not resume.
    m_window->hide();
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_guide->isPlaying());
    EXPECT_DOUBLE_EQ(1.3, m_guide->elapsedSeconds());
    m_window->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_guide->isPlaying());

    // Leaving the screen for good pauses too, and the stage lets go of its pictures.
    Click(Find(view, "GuidePlay"));
    EXPECT_TRUE(m_guide->isPlaying());
    auto* stage = Find<GuideStage>(view, "GuideStage");
    QTRY_VERIFY_WITH_TIMEOUT(stage->CachedCount() > 0, 5000);
    view->setParentItem(nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_guide->isPlaying());
    EXPECT_EQ(0, stage->CachedCount());
    delete view;
}

} // namespace
} // namespace qv::testing

#include "viewmodels/guide/GuideViewModel.h"

#include "app/viewmodels/GuiApp.h"
#include "guide/GuideCatalog.h"
#include "services/IGuideNarration.h"
#include "viewmodels/ICommand.h"
#include "viewmodels/ViewModelList.h"
#include "viewmodels/guide/GuideStepViewModel.h"

#include <QAbstractItemModelTester>
#include <QHash>
#include <QStringList>
#include <gtest/gtest.h>

namespace qv {
namespace {

// Recordings of known lengths (2 seconds unless set; a negative length stands for an unreadable one,
// which measures 0 and does not play) and a journal of what was played and silenced.
class FakeNarration final : public IGuideNarration {
public:
    double DurationSeconds(const QString& name) override
    {
        const double seconds = Lengths.value(name, 2.0);
        return seconds < 0 ? 0 : seconds;
    }
    void Play(const QString& name) override
    {
        if (Lengths.value(name, 2.0) >= 0) {
            Journal << QStringLiteral("play ") + name;
        }
    }
    void Silence() override { Journal << QStringLiteral("silence"); }

    QStringList Take() { return std::exchange(Journal, {}); }

    QHash<QString, double> Lengths;
    QStringList Journal;
};

class GuideViewModelTest : public ::testing::Test {
protected:
    GuideViewModel& Make()
    {
        m_guide = std::make_unique<GuideViewModel>(m_narration);
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_guide->steps(), QAbstractItemModelTester::FailureReportingMode::Warning);
        m_narration.Take();
        return *m_guide;
    }

    std::vector<double> Fills() const
    {
        std::vector<double> fills;
        for (int i = 0; i < m_guide->SlideCount(); ++i) {
            fills.push_back(m_guide->Step(i)->fill());
        }
        return fills;
    }

    int CurrentStep() const
    {
        int current = -1;
        for (int i = 0; i < m_guide->SlideCount(); ++i) {
            if (m_guide->Step(i)->isCurrent()) {
                EXPECT_EQ(-1, current) << "two current steps";
                current = i;
            }
        }
        return current;
    }

    FakeNarration m_narration;
    std::unique_ptr<GuideViewModel> m_guide;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(GuideViewModelTest, StartsPreviewingTheFirstSlide)
{
    m_narration.Lengths.insert(QStringLiteral("g0.wav"), 0.3);
    GuideViewModel& guide = Make();

    EXPECT_EQ(0, guide.index());
    EXPECT_EQ(QStringLiteral("01 / 13"), guide.kickerText());
    EXPECT_EQ(QStringLiteral("Getting Started"), guide.current().Title);
    EXPECT_FALSE(guide.isPlaying());
    EXPECT_FALSE(guide.isMuted());
    EXPECT_TRUE(guide.isIntroSlide());
    EXPECT_FALSE(guide.isPromiseSlide());
    EXPECT_FALSE(guide.canGoBack());
    EXPECT_TRUE(guide.canGoForward());
    // The slide is shorter than the preview moment: the clock rests on its end.
    EXPECT_DOUBLE_EQ(1.1, guide.SlideLength());
    EXPECT_DOUBLE_EQ(1.1, guide.elapsedSeconds());
    EXPECT_EQ(0, CurrentStep());
    EXPECT_EQ(std::vector<double>(13, 0.0), Fills());
    ASSERT_EQ(13, guide.steps()->count());
    EXPECT_EQ(QStringLiteral("Hard to undo"), guide.Step(11)->title());
    EXPECT_EQ(11, guide.Step(11)->index());
}

TEST_F(GuideViewModelTest, OutOfRangeMovesDoNothing)
{
    GuideViewModel& guide = Make();
    int changes = 0;
    QObject::connect(&guide, &GuideViewModel::indexChanged, [&] { ++changes; });

    guide.previousCommand()->execute();
    guide.goToCommand()->execute(-1);
    guide.goToCommand()->execute(13);
    guide.goToCommand()->execute(QStringLiteral("not a number"));
    EXPECT_EQ(0, guide.index());

    guide.goToCommand()->execute(12);
    EXPECT_EQ(QStringLiteral("13 / 13"), guide.kickerText());
    EXPECT_TRUE(guide.isPromiseSlide());
    EXPECT_FALSE(guide.canGoForward());
    guide.nextCommand()->execute();
    EXPECT_EQ(12, guide.index());
    EXPECT_EQ(1, changes);
    // While not playing, moving between slides plays nothing.
    EXPECT_EQ(QStringList({ QStringLiteral("silence") }), m_narration.Take());
}

TEST_F(GuideViewModelTest, ChangingTheSlideNotifiesEveryDerivedPropertyInOrder)
{
    GuideViewModel& guide = Make();
    QStringList seen;
    const auto watch = [&](void (GuideViewModel::*signal)(), const char* name) {
        QObject::connect(&guide, signal, &guide, [&seen, name] { seen << QLatin1String(name); });
    };
    watch(&GuideViewModel::isPromiseSlideChanged, "isPromiseSlide");
    watch(&GuideViewModel::isIntroSlideChanged, "isIntroSlide");
    watch(&GuideViewModel::canGoForwardChanged, "canGoForward");
    watch(&GuideViewModel::canGoBackChanged, "canGoBack");
    watch(&GuideViewModel::kickerTextChanged, "kickerText");
    watch(&GuideViewModel::currentChanged, "current");
    watch(&GuideViewModel::indexChanged, "index");
    guide.nextCommand()->execute();
    EXPECT_EQ(QStringList(
                  { "index", "current", "kickerText", "canGoBack", "canGoForward", "isIntroSlide", "isPromiseSlide" }),
        seen);
}

TEST_F(GuideViewModelTest, PlaysEachSlideForItsNarrationAndMovesOn)
{
    m_narration.Lengths.insert(QStringLiteral("g0.wav"), 1.2);
    m_narration.Lengths.insert(QStringLiteral("g1.wav"), 3.0);
    GuideViewModel& guide = Make();

    guide.togglePlayCommand()->execute();
    EXPECT_TRUE(guide.isPlaying());
    EXPECT_EQ(0.0, guide.elapsedSeconds());
    EXPECT_EQ(QStringList({ "silence", "play g0.wav" }), m_narration.Take());

    guide.Advance(1.0);
    EXPECT_DOUBLE_EQ(1.0, guide.elapsedSeconds());
    EXPECT_DOUBLE_EQ(0.5, guide.Step(0)->fill());
    guide.Advance(0.999);
    EXPECT_EQ(0, guide.index());
    // 1.2 + 0.8: the slide ends exactly at 2 seconds.
    guide.Advance(0.001);
    EXPECT_EQ(1, guide.index());
    EXPECT_EQ(0.0, guide.elapsedSeconds());
    EXPECT_DOUBLE_EQ(3.8, guide.SlideLength());
    EXPECT_EQ(QStringList({ "silence", "play g1.wav" }), m_narration.Take());
    EXPECT_EQ(1.0, guide.Step(0)->fill());
    EXPECT_EQ(0.0, guide.Step(1)->fill());
    EXPECT_EQ(1, CurrentStep());

    guide.goToCommand()->execute(5);
    EXPECT_TRUE(guide.isPlaying());
    std::vector<double> expected(13, 0.0);
    std::fill(expected.begin(), expected.begin() + 5, 1.0);
    EXPECT_EQ(expected, Fills());
}

TEST_F(GuideViewModelTest, FinishesAfterTheLastSlideAndPlaysAgainFromTheStart)
{
    GuideViewModel& guide = Make();
    guide.goToCommand()->execute(12);
    guide.togglePlayCommand()->execute();
    guide.Advance(2.5);
    EXPECT_TRUE(guide.isPlaying());
    guide.Advance(0.5);

    EXPECT_FALSE(guide.isPlaying());
    EXPECT_EQ(12, guide.index());
    EXPECT_DOUBLE_EQ(2.8, guide.elapsedSeconds());
    EXPECT_EQ(0.0, guide.Step(12)->fill());
    EXPECT_EQ(1.0, guide.Step(11)->fill());
    // Ticks after the end change nothing.
    guide.Advance(1);
    EXPECT_DOUBLE_EQ(2.8, guide.elapsedSeconds());

    m_narration.Take();
    guide.togglePlayCommand()->execute();
    EXPECT_EQ(0, guide.index());
    EXPECT_TRUE(guide.isPlaying());
    EXPECT_EQ(0.0, guide.elapsedSeconds());
    EXPECT_EQ(QStringList({ "silence", "play g0.wav" }), m_narration.Take());
}

TEST_F(GuideViewModelTest, LeavingTheScreenAfterTheEndReplaysTheLastSlide)
{
    GuideViewModel& guide = Make();
    guide.goToCommand()->execute(12);
    guide.togglePlayCommand()->execute();
    guide.Advance(10);
    guide.pause();
    EXPECT_DOUBLE_EQ(1.3, guide.elapsedSeconds());

    guide.togglePlayCommand()->execute();
    EXPECT_EQ(12, guide.index());
    EXPECT_TRUE(guide.isPlaying());
}

TEST_F(GuideViewModelTest, PausingRestsOnThePreviewMomentAndPlayStartsTheSlideOver)
{
    GuideViewModel& guide = Make();
    guide.goToCommand()->execute(3);
    guide.togglePlayCommand()->execute();
    guide.Advance(1.7);
    const double fill = guide.Step(3)->fill();
    EXPECT_GT(fill, 0.0);
    m_narration.Take();

    guide.togglePlayCommand()->execute();
    EXPECT_FALSE(guide.isPlaying());
    EXPECT_DOUBLE_EQ(1.3, guide.elapsedSeconds());
    EXPECT_EQ(QStringList({ "silence" }), m_narration.Take());
    // The segment keeps its fill until the next refresh.
    EXPECT_EQ(fill, guide.Step(3)->fill());
    guide.Advance(5);
    EXPECT_DOUBLE_EQ(1.3, guide.elapsedSeconds());

    guide.togglePlayCommand()->execute();
    EXPECT_EQ(3, guide.index());
    EXPECT_EQ(0.0, guide.elapsedSeconds());
    EXPECT_EQ(QStringList({ "silence", "play g2.wav" }), m_narration.Take());

    // The current segment clicked while playing starts the slide over.
    guide.Advance(1);
    guide.goToCommand()->execute(3);
    EXPECT_EQ(0.0, guide.elapsedSeconds());
    EXPECT_EQ(QStringList({ "silence", "play g2.wav" }), m_narration.Take());
}

TEST_F(GuideViewModelTest, MutingSilencesTheVoiceButTheTourGoesOn)
{
    GuideViewModel& guide = Make();
    guide.togglePlayCommand()->execute();
    m_narration.Take();

    guide.toggleMuteCommand()->execute();
    EXPECT_TRUE(guide.isMuted());
    EXPECT_EQ(QStringList({ "silence" }), m_narration.Take());
    guide.Advance(2.8);
    EXPECT_EQ(1, guide.index());
    EXPECT_EQ(QStringList({ "silence" }), m_narration.Take());

    guide.Advance(1);
    guide.toggleMuteCommand()->execute();
    EXPECT_FALSE(guide.isMuted());
    EXPECT_EQ(QStringList({ "play g1.wav" }), m_narration.Take());
    EXPECT_DOUBLE_EQ(1.0, guide.elapsedSeconds());

    // Muting and unmuting while paused plays nothing.
    guide.Pause();
    m_narration.Take();
    guide.ToggleMute();
    guide.ToggleMute();
    EXPECT_EQ(QStringList({ "silence" }), m_narration.Take());
}

TEST_F(GuideViewModelTest, AnUnreadableRecordingMakesASilentSlideOfTheTailAlone)
{
    m_narration.Lengths.insert(QStringLiteral("g1.wav"), -1);
    GuideViewModel& guide = Make();
    guide.GoTo(1);
    EXPECT_DOUBLE_EQ(0.8, guide.SlideLength());
    EXPECT_DOUBLE_EQ(0.8, guide.elapsedSeconds());

    guide.TogglePlay();
    EXPECT_EQ(QStringList({ "silence", "silence" }), m_narration.Take());
    guide.Advance(0.8);
    EXPECT_EQ(2, guide.index());
}

} // namespace
} // namespace qv

#include "app/viewmodels/GuiApp.h"
#include "behaviours/CommitOnClickAway.h"
#include "uilimits/PageWindow.h"
#include "viewmodels/ClockTimeViewModel.h"
#include "viewmodels/HoursMinutesViewModel.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace qv::testing {
namespace {

QString TextOf(QQuickItem* box)
{
    return box == nullptr ? QString() : box->property("text").toString();
}

QQuickItem* Button(QQuickItem* spinner, const char* name)
{
    return spinner == nullptr ? nullptr : spinner->findChild<QQuickItem*>(QString::fromLatin1(name));
}

// An editor view in a window where, as in the main window, a press outside any editor ends the
// editing; any QML warning fails the test.
class EditorViewTest : public ::testing::Test {
protected:
    EditorViewTest() { PageWindow::Warnings().clear(); }

    void TearDown() override
    {
        Host.reset();
        EXPECT_TRUE(PageWindow::Warnings().isEmpty()) << PageWindow::Warnings().join(QLatin1Char('\n')).toStdString();
    }

    QQuickItem* Load(const char* file, QObject* viewModel)
    {
        Host = std::make_unique<PageWindow>();
        QQuickItem* view = Host->Show(file, viewModel, { 360, 120 });
        CommitOnClickAway::Enable(Host->Window());
        return view;
    }

    // Clicks into the box, selects its text and types over it; the box keeps the focus.
    void TypeInto(QQuickItem* box, const QString& text)
    {
        Host->Click(box);
        ASSERT_TRUE(box->hasActiveFocus());
        QTest::keyClick(Host->Window(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar ch : text) {
            QTest::keyClick(Host->Window(), ch.toLatin1());
        }
        QCoreApplication::processEvents();
    }

    // A press on the window's empty corner.
    void ClickAway()
    {
        QQuickWindow* window = Host->Window();
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() - 2, window->height() - 2));
        QCoreApplication::processEvents();
    }

    std::unique_ptr<PageWindow> Host;
};

// The clock-time view over its editor, with an owner that takes every time but 12:00 and counts its
// calls.
class ClockTimeViewTest : public EditorViewTest {
protected:
    QQuickItem* Show(QTime time)
    {
        Host.reset();
        m_editor = std::make_unique<ClockTimeViewModel>(time, [this](QTime proposed) {
            ++Offered;
            return proposed != QTime(12, 0);
        });
        QQuickItem* view = Load("qml/views/ClockTimeView.qml", m_editor.get());
        Hour = Host->One("HourBox");
        Minute = Host->One("MinuteBox");
        return view;
    }

    ClockTimeViewModel& Editor() { return *m_editor; }

    int Offered = 0;
    QQuickItem* Hour = nullptr;
    QQuickItem* Minute = nullptr;
    std::unique_ptr<ClockTimeViewModel> m_editor;
};

TEST_F(ClockTimeViewTest, ShowsTheHourWithoutAndTheMinuteWithALeadingZeroInBothThemes)
{
    for (const auto& [variant, name] : { std::pair { Theme::Dark, "dark" }, std::pair { Theme::Light, "light" } }) {
        Theme::instance()->setRequestedVariant(variant);
        ASSERT_NE(Show(QTime(7, 5)), nullptr);
        EXPECT_EQ(TextOf(Hour), QStringLiteral("7"));
        EXPECT_EQ(TextOf(Minute), QStringLiteral("05"));
        Host->Picture(QStringLiteral("clock-time-view-%1").arg(QLatin1String(name)));
    }
}

TEST_F(ClockTimeViewTest, TheSpinnersStepAroundMidnight)
{
    ASSERT_NE(Show(QTime(23, 58)), nullptr);
    Host->Click(Button(Host->One("MinuteSpinner"), "PART_IncreaseButton"));
    EXPECT_EQ(Editor().Time(), QTime(0, 3));
    EXPECT_EQ(TextOf(Hour), QStringLiteral("0"));
    EXPECT_EQ(TextOf(Minute), QStringLiteral("03"));

    Host->Click(Button(Host->One("HourSpinner"), "PART_DecreaseButton"));
    EXPECT_EQ(Editor().Time(), QTime(23, 3));
    EXPECT_EQ(TextOf(Hour), QStringLiteral("23"));
}

TEST_F(ClockTimeViewTest, TypedTextCountsWhenTheBoxLosesTheFocusAndARefusalSpringsBack)
{
    ASSERT_NE(Show(QTime(6, 45)), nullptr);
    const struct {
        const char* box;
        const char* typed;
        QTime expected;
        const char* shownHour;
        const char* shownMinute;
    } cases[] = {
        { "HourBox", " 8 ", QTime(8, 45), "8", "45" }, { "HourBox", "24", QTime(8, 45), "8", "45" },
        { "HourBox", "7.5", QTime(8, 45), "8", "45" }, { "HourBox", "abc", QTime(8, 45), "8", "45" },
        { "MinuteBox", "7", QTime(8, 7), "8", "07" }, { "MinuteBox", "60", QTime(8, 7), "8", "07" },
        { "HourBox", "12", QTime(12, 7), "12", "07" },
        { "MinuteBox", "0", QTime(12, 7), "12", "07" }, // 12:00 is refused by the owner
    };
    for (const auto& c : cases) {
        const QTime before = Editor().Time();
        TypeInto(c.box == std::string_view("HourBox") ? Hour : Minute, QString::fromLatin1(c.typed));
        EXPECT_EQ(Editor().Time(), before) << "nothing reaches the view model while typing";
        ClickAway();
        EXPECT_FALSE(Hour->hasActiveFocus());
        EXPECT_FALSE(Minute->hasActiveFocus());
        EXPECT_EQ(Editor().Time(), c.expected) << c.box << " '" << c.typed << "'";
        EXPECT_EQ(TextOf(Hour), QString::fromLatin1(c.shownHour)) << c.typed;
        EXPECT_EQ(TextOf(Minute), QString::fromLatin1(c.shownMinute)) << c.typed;
    }
}

TEST_F(ClockTimeViewTest, AHeldBackTimeRefusesTypingAndStepping)
{
    ASSERT_NE(Show(QTime(6, 45)), nullptr);
    Editor().setIsHeldBack(true);
    TypeInto(Hour, QStringLiteral("9"));
    ClickAway();
    Host->Click(Button(Host->One("MinuteSpinner"), "PART_IncreaseButton"));
    EXPECT_EQ(Editor().Time(), QTime(6, 45));
    EXPECT_EQ(TextOf(Hour), QStringLiteral("6"));
    EXPECT_EQ(TextOf(Minute), QStringLiteral("45"));
    EXPECT_EQ(Offered, 0);
}

// The duration view over its editor with an owner's bounds (1..1440 unless a test caps them) that
// remembers every total it was handed.
class HoursMinutesViewTest : public EditorViewTest {
protected:
    QQuickItem* Show(double total)
    {
        Host.reset();
        m_editor = std::make_unique<HoursMinutesViewModel>(
            [this] { return Bounds; }, [this](double minutes) { Applied << minutes; });
        m_editor->Show(total);
        QQuickItem* view = Load("qml/views/HoursMinutesView.qml", m_editor.get());
        HoursBox = Host->One("HoursBox");
        MinutesBox = Host->One("MinutesBox");
        return view;
    }

    // The figures the two boxes show.
    std::pair<QString, QString> Shown() const
    {
        auto text = [](QQuickItem* box) {
            auto* field = box == nullptr ? nullptr : box->findChild<QQuickItem*>(QStringLiteral("PART_TextBox"));
            return TextOf(field);
        };
        return { text(HoursBox), text(MinutesBox) };
    }

    void Step(QQuickItem* box, const char* button)
    {
        Host->Click(Button(box, button));
        QCoreApplication::processEvents(); // the boxes show the normalised figures on the next turn
    }

    HoursMinutesViewModel& Editor() { return *m_editor; }

    NumberBounds Bounds { 1, 1440 };
    QList<double> Applied;
    QQuickItem* HoursBox = nullptr;
    QQuickItem* MinutesBox = nullptr;
    std::unique_ptr<HoursMinutesViewModel> m_editor;
};

using Figures = std::pair<QString, QString>;

TEST_F(HoursMinutesViewTest, LoadingShowsTheTotalAndHandsNothingOnInBothThemes)
{
    for (const auto& [variant, name] : { std::pair { Theme::Dark, "dark" }, std::pair { Theme::Light, "light" } }) {
        Theme::instance()->setRequestedVariant(variant);
        ASSERT_NE(Show(45), nullptr);
        EXPECT_EQ(Shown(), Figures("0", "45"));
        Host->Picture(QStringLiteral("hours-minutes-view-%1").arg(QLatin1String(name)));
    }
    EXPECT_TRUE(Applied.isEmpty());
}

TEST_F(HoursMinutesViewTest, MinutesBorrowFromAndCarryIntoTheHours)
{
    ASSERT_NE(Show(60), nullptr);
    Step(MinutesBox, "PART_DecreaseButton");
    EXPECT_EQ(Shown(), Figures("0", "55"));
    Step(MinutesBox, "PART_IncreaseButton");
    EXPECT_EQ(Shown(), Figures("1", "0"));
    EXPECT_EQ(Applied, (QList<double> { 55, 60 }));
}

TEST_F(HoursMinutesViewTest, TheTopHourStopsTheMinutesAtTheMaximumsRest)
{
    ASSERT_NE(Show(1440), nullptr);
    Step(MinutesBox, "PART_IncreaseButton");
    EXPECT_EQ(Shown(), Figures("24", "0"));
    EXPECT_TRUE(Applied.isEmpty());

    // A cap of 150 minutes: the top hour is 2 and its minutes stop at 30.
    Bounds = NumberBounds::AtMost(1, 1440, 150);
    Editor().Show(120);
    Editor().RefreshBounds();
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(), Figures("2", "0"));
    for (int i = 0; i < 8; ++i) {
        Step(MinutesBox, "PART_IncreaseButton");
    }
    EXPECT_EQ(Shown(), Figures("2", "30"));
    EXPECT_EQ(Applied.back(), 150);
}

TEST_F(HoursMinutesViewTest, HoursReachTheViewModelWhenTheBoxLosesTheFocus)
{
    ASSERT_NE(Show(90), nullptr);
    QQuickItem* field = HoursBox->findChild<QQuickItem*>(QStringLiteral("PART_TextBox"));
    TypeInto(field, QStringLiteral("3"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Applied.isEmpty());
    EXPECT_EQ(Editor().hours(), 1);
    ClickAway();
    EXPECT_EQ(Editor().hours(), 3);
    EXPECT_EQ(Shown(), Figures("3", "30"));
    EXPECT_EQ(Applied, QList<double> { 210 });

    // Typed beyond the bounds: the box clips it to 24 and the total to 1440.
    TypeInto(field, QStringLiteral("30"));
    ClickAway();
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(), Figures("24", "0"));
    EXPECT_EQ(Applied.back(), 1440);

    // Stepped without the focus: at once.
    Step(HoursBox, "PART_DecreaseButton");
    EXPECT_EQ(Shown(), Figures("23", "0"));
    EXPECT_EQ(Applied.back(), 1380);
}

} // namespace
} // namespace qv::testing

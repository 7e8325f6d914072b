#include "app/services/ServicesFixture.h"
#include "guard/GroupConfig.h"
#include "uilimits/PageWindow.h"
#include "upcoming/UpcomingEvent.h"
#include "viewmodels/ClockTimeViewModel.h"
#include "viewmodels/rules/BypassOptionsViewModel.h"
#include "viewmodels/rules/RestrictSectionViewModel.h"
#include "viewmodels/rules/SnoozeOptionsViewModel.h"
#include "viewmodels/rules/UpcomingRowViewModel.h"
#include "viewmodels/rules/WarnSectionViewModel.h"

#include <QQuickItem>
#include <gtest/gtest.h>
#include <memory>

namespace qv::testing {
namespace {

struct Variant {
    Theme::Variant variant;
    const char* name;
};
constexpr Variant kVariants[] = { { Theme::Dark, "dark" }, { Theme::Light, "light" } };

// The rule-editor sections and the upcoming pill, each from its QML file over its real view model, on a
// fresh database; the owner counts its change callbacks.
class RuleSectionViewsTest : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        PageWindow::Warnings().clear();
    }

    void TearDown() override
    {
        m_host.reset();
        m_owned.clear();
        EXPECT_TRUE(PageWindow::Warnings().isEmpty()) << PageWindow::Warnings().join(QLatin1Char('\n')).toStdString();
        ServicesFixture::TearDown();
    }

    PageWindow& Host()
    {
        if (!m_host) {
            m_host = std::make_unique<PageWindow>();
        }
        return *m_host;
    }

    // Whether an item of that name shows (the page window finds visible items only).
    bool Shown(const char* name) { return !Host().All(name).isEmpty(); }

    template <typename T> T* Keep(T* object)
    {
        m_owned.emplace_back(object);
        return object;
    }

    WarnSectionViewModel* Warn()
    {
        return Keep(new WarnSectionViewModel(
            Config, QStringLiteral("Counts today's time on these apps and sites."), Settings(), Messages(),
            [this] { ++Changes; }, [this] { return Config.TargetMinutes(); }));
    }

    RestrictSectionViewModel* Restrict(bool split, int smallest)
    {
        return Keep(new RestrictSectionViewModel(
            Config, QStringLiteral("A full-screen block until you leave."),
            QStringLiteral("Daily minutes before the block. 0 blocks immediately."), [this] { ++Changes; }, split,
            smallest));
    }

    // The number a number box shows.
    static QString BoxText(QQuickItem* box)
    {
        QQuickItem* text = box == nullptr ? nullptr : box->findChild<QQuickItem*>(QStringLiteral("PART_TextBox"));
        return text == nullptr ? QString() : text->property("text").toString();
    }

    void Step(QQuickItem* box, bool up)
    {
        ASSERT_NE(box, nullptr);
        Host().Click(
            box->findChild<QQuickItem*>(QString::fromLatin1(up ? "PART_IncreaseButton" : "PART_DecreaseButton")));
    }

    GroupConfig Config;
    int Changes = 0;

private:
    std::unique_ptr<PageWindow> m_host;
    std::vector<std::unique_ptr<QObject>> m_owned;
};

TEST_F(RuleSectionViewsTest, TheWarnSectionShowsWhatItsSettingsCallForAndStoresClicks)
{
    Config.WarnEnabled = true;
    Config.WarnStyle = WarnStyle::FullScreen;
    Config.SetWarnAfterMin(25);
    Config.SetWarnRepeatMin(15);
    Config.WarnSnooze = SnoozeConfig(true, 3, 1);
    WarnSectionViewModel* warn = Warn();
    for (const Variant& v : kVariants) {
        Theme::instance()->setRequestedVariant(v.variant);
        ASSERT_NE(Host().Show("qml/views/WarnSectionView.qml", warn, { 760, 1000 }), nullptr);
        Host().Picture(QStringLiteral("warn-section-%1").arg(QLatin1String(v.name)));
    }
    PageWindow& host = Host();
    EXPECT_TRUE(Shown("FirstWarnRow"));
    EXPECT_FALSE(Shown("WarnAtRow"));
    EXPECT_TRUE(Shown("StayCard"));
    EXPECT_TRUE(Shown("SentenceCard"));
    EXPECT_FALSE(Shown("WarnLock"));

    // Repeat every 16 minutes, stay 2 minutes, the sentence on, the snooze one minute longer.
    Step(host.One("RepeatMinutes"), true);
    Step(host.One("StayMinutes"), true);
    host.Click(host.One("SentenceSwitch"));
    Step(host.One("SnoozeMinutes"), true);
    EXPECT_EQ(Config.WarnRepeatMin(), 16);
    EXPECT_EQ(Config.WarnStaySec, 120);
    EXPECT_TRUE(Config.WarnRequireSentence);
    EXPECT_EQ(Config.WarnSnooze.Minutes(), 4);
    EXPECT_EQ(Changes, 4);

    // A toast hides the full-screen options; switched off, only the header is left.
    host.Click(host.One("NudgeOption"));
    EXPECT_EQ(Config.WarnStyle, WarnStyle::Toast);
    EXPECT_FALSE(Shown("StayCard"));
    EXPECT_FALSE(Shown("SentenceCard"));
    host.Click(host.One("WarnSwitch"));
    EXPECT_FALSE(Config.WarnEnabled);
    EXPECT_FALSE(Shown("FirstWarnRow"));
    EXPECT_FALSE(Shown("RepeatCard"));
    host.Picture(QStringLiteral("warn-section-off-light"));
}

TEST_F(RuleSectionViewsTest, UnderTheLockTheWarnSectionShowsItsBadgesAndDisablesLoosening)
{
    Config.WarnEnabled = true;
    Config.WarnStyle = WarnStyle::FullScreen;
    Config.WarnStaySec = 90;
    Config.SetWarnAfterMin(30);
    Config.SetWarnRepeatMin(10);
    Config.WarnSnooze = SnoozeConfig(false, 5, 1);
    const GroupConfig baseline = Config;
    WarnSectionViewModel* warn = Warn();
    warn->ApplyLimit(WarnRestrictLimit::From(baseline, true));
    Theme::instance()->setRequestedVariant(Theme::Dark);
    PageWindow& host = Host();
    ASSERT_NE(host.Show("qml/views/WarnSectionView.qml", warn, { 760, 1000 }), nullptr);
    host.Picture(QStringLiteral("warn-section-locked-dark"));

    for (const char* badge : { "WarnLock", "ToastLock", "RepeatLock", "SentenceLock", "SnoozeLock", "StayLock",
             "AfterLock", "RepeatMinutesLock" }) {
        EXPECT_TRUE(Shown(badge)) << badge;
    }
    EXPECT_EQ(host.One("StayLock")->property("text").toString(), QStringLiteral("Locked \u00B7 at least 1.5"));
    EXPECT_FALSE(host.One("NudgeOption")->isEnabled());
    EXPECT_TRUE(host.One("FullScreenOption")->isEnabled());

    // The disabled controls take no click, and the repeat cannot rise past the lock's cap.
    host.Click(host.One("NudgeOption"));
    host.Click(host.One("WarnSwitch"));
    host.Click(host.One("SentenceSwitch"));
    Step(host.One("RepeatMinutes"), true);
    EXPECT_EQ(Config, baseline);
    EXPECT_EQ(BoxText(host.One("RepeatMinutes")), QStringLiteral("10"));
    EXPECT_EQ(Changes, 0);
}

TEST_F(RuleSectionViewsTest, AnAlarmsWarningHasAClockAndNoSwitch)
{
    ClockTimeViewModel at(QTime(21, 30), [](QTime) { return true; });
    at.setIsHeldBack(true);
    Config.WarnEnabled = true;
    WarnSectionViewModel* warn = Warn();
    warn->SetTitle(QStringLiteral("Warning"));
    warn->SetHasEnabledSwitch(false);
    warn->SetHasFirstWarnTime(false);
    warn->SetWarnAt(&at);
    Theme::instance()->setRequestedVariant(Theme::Light);
    PageWindow& host = Host();
    ASSERT_NE(host.Show("qml/views/WarnSectionView.qml", warn, { 760, 900 }), nullptr);
    host.Picture(QStringLiteral("warn-section-alarm-light"));
    EXPECT_FALSE(Shown("WarnSwitch"));
    EXPECT_FALSE(Shown("FirstWarnRow"));
    EXPECT_TRUE(Shown("WarnAtRow"));
    EXPECT_TRUE(Shown("WarnAtLock"));
    EXPECT_EQ(host.One("HourBox")->property("text").toString(), QStringLiteral("21"));
}

TEST_F(RuleSectionViewsTest, TheRestrictSectionStoresItsMinutesSwitchAndSnooze)
{
    Config.RestrictEnabled = true;
    Config.RestrictAfterMinutes = 45;
    for (const Variant& v : kVariants) {
        RestrictSectionViewModel* restrict = Restrict(false, 1);
        Theme::instance()->setRequestedVariant(v.variant);
        ASSERT_NE(Host().Show("qml/views/RestrictSectionView.qml", restrict, { 760, 600 }), nullptr);
        Host().Picture(QStringLiteral("restrict-section-%1").arg(QLatin1String(v.name)));
    }
    PageWindow& host = Host();
    EXPECT_FALSE(Shown("SentenceCard"));
    EXPECT_FALSE(Shown("BlockFromRow"));
    EXPECT_EQ(BoxText(host.One("BlockMinutes")), QStringLiteral("45"));

    Step(host.One("BlockMinutes"), false);
    host.Click(host.One("SnoozeSwitch"));
    EXPECT_EQ(Config.RestrictAfterMinutes, 44);
    EXPECT_TRUE(Config.RestrictSnooze.Enabled);
    EXPECT_FALSE(Config.WarnRequireSentence);
    host.Click(host.One("RestrictSwitch"));
    EXPECT_FALSE(Config.RestrictEnabled);
    EXPECT_FALSE(Shown("BlockAfterRow"));
    EXPECT_EQ(Changes, 3);
}

TEST_F(RuleSectionViewsTest, TheDailyTargetsBlockTakesHoursAndMinutesAndTheLocksCap)
{
    Config.RestrictEnabled = true;
    Config.RestrictAfterMinutes = 90;
    GroupConfig baseline = Config;
    RestrictSectionViewModel* restrict = Restrict(true, 1);
    restrict->ApplyLimit(WarnRestrictLimit::From(baseline, true));
    Theme::instance()->setRequestedVariant(Theme::Dark);
    PageWindow& host = Host();
    ASSERT_NE(host.Show("qml/views/RestrictSectionView.qml", restrict, { 760, 600 }), nullptr);
    host.Picture(QStringLiteral("restrict-section-daily-locked-dark"));
    EXPECT_FALSE(Shown("BlockMinutes"));
    EXPECT_TRUE(Shown("BlockMinutesLock"));
    EXPECT_TRUE(Shown("RestrictLock"));
    EXPECT_EQ(host.One("BlockMinutesLock")->property("text").toString(), QStringLiteral("Locked \u00B7 up to 90"));

    Step(host.One("MinutesBox"), true);
    QCoreApplication::processEvents();
    EXPECT_EQ(Config.RestrictAfterMinutes, 90) << "at the lock's cap already";
    Step(host.One("MinutesBox"), false);
    EXPECT_EQ(Config.RestrictAfterMinutes, 85);
    EXPECT_EQ(Changes, 1);
}

TEST_F(RuleSectionViewsTest, AnAlarmsBlockRunsBetweenTwoClocks)
{
    ClockTimeViewModel at(QTime(21, 0), [](QTime) { return true; });
    ClockTimeViewModel until(QTime(23, 0), [](QTime) { return true; });
    RestrictSectionViewModel* restrict = Restrict(false, 0);
    restrict->SetHasBlockTime(false);
    restrict->SetHasEnabledSwitch(false);
    restrict->SetBlockAt(&at);
    restrict->SetBlockUntil(&until);
    Config.RestrictEnabled = true;
    restrict->setEnabled(true);
    Theme::instance()->setRequestedVariant(Theme::Light);
    PageWindow& host = Host();
    ASSERT_NE(host.Show("qml/views/RestrictSectionView.qml", restrict, { 760, 600 }), nullptr);
    host.Picture(QStringLiteral("restrict-section-alarm-light"));
    EXPECT_FALSE(Shown("RestrictSwitch"));
    EXPECT_FALSE(Shown("BlockAfterRow"));
    EXPECT_TRUE(Shown("BlockFromRow"));
    EXPECT_TRUE(Shown("UntilRow"));
    const QList<QQuickItem*> hours = host.All("HourBox");
    ASSERT_EQ(hours.size(), 2);
    EXPECT_EQ(hours[0]->property("text").toString(), QStringLiteral("21"));
    EXPECT_EQ(hours[1]->property("text").toString(), QStringLiteral("23"));
}

TEST_F(RuleSectionViewsTest, TheBypassViewShowsTheCardsItsOwnerOffers)
{
    const struct {
        bool sentence;
        bool snooze;
        const char* picture;
    } cases[] = { { true, false, "bypass-manual-block" }, { false, true, "bypass-restrict" } };
    for (const auto& c : cases) {
        auto* bypass = Keep(new BypassOptionsViewModel(BypassOptions { SnoozeConfig(true, 5, 1), false },
            QStringLiteral("Type the sentence shown to end the block"), QStringLiteral("Shown when the block starts."),
            QString(), c.sentence, c.snooze));
        bypass->ApplyLimit(BypassLimit { false, SnoozeLimit { true, 3, 1 } });
        for (const Variant& v : kVariants) {
            Theme::instance()->setRequestedVariant(v.variant);
            ASSERT_NE(Host().Show("qml/views/BypassOptionsView.qml", bypass, { 760, 400 }), nullptr);
            Host().Picture(QStringLiteral("%1-%2").arg(QLatin1String(c.picture), QLatin1String(v.name)));
        }
        PageWindow& host = Host();
        EXPECT_EQ(Shown("SentenceCard"), c.sentence);
        EXPECT_EQ(Shown("SnoozeArea"), c.snooze);
        if (c.sentence) {
            EXPECT_FALSE(host.One("SentenceSwitch")->isEnabled());
            EXPECT_TRUE(Shown("SentenceLock"));
        }
        if (c.snooze) {
            // Locked at 3 minutes: the stored 5 shows clipped, the badge names the cap.
            EXPECT_EQ(
                host.One("SnoozeMinutesLock")->property("text").toString(), QStringLiteral("Locked \u00B7 up to 3"));
            EXPECT_TRUE(Shown("SnoozeCountLock"));
            EXPECT_EQ(BoxText(host.One("SnoozeMinutes")), QStringLiteral("3"));
            EXPECT_TRUE(host.One("SnoozeSwitch")->isEnabled()) << "a snooze that is on may be switched off";
        }
    }
}

TEST_F(RuleSectionViewsTest, ThePillShowsTheNextStepAndWhatFollows)
{
    auto* row = Keep(new UpcomingRowViewModel);
    UpcomingEvent event;
    event.Source = UpcomingSource::DailyLimit;
    event.Name = QStringLiteral("Daily limit with a <b>name</b> long enough to be cut short at the edge of the pill");
    event.Moment = UpcomingMoment { UpcomingKind::Warning, 600, 1500, 2700 };
    row->Show(event);
    for (const Variant& v : kVariants) {
        Theme::instance()->setRequestedVariant(v.variant);
        ASSERT_NE(Host().Show("qml/views/UpcomingPillView.qml", row, { 480, 80 }), nullptr);
        Host().Picture(QStringLiteral("upcoming-pill-%1").arg(QLatin1String(v.name)));
    }
    PageWindow& host = Host();
    EXPECT_EQ(host.One("PillIcon")->property("icon").toString(), QStringLiteral("IconTarget"));
    EXPECT_EQ(host.One("PillName")->property("textFormat").toInt(), Qt::PlainText);
    EXPECT_TRUE(Shown("PillThenWhen"));
    EXPECT_FALSE(host.One("PillBar")->property("over").toBool());

    event.Source = UpcomingSource::Rule;
    event.Moment = UpcomingMoment { UpcomingKind::Block, 600, 1500, std::nullopt };
    row->Show(event);
    EXPECT_EQ(host.One("PillIcon")->property("icon").toString(), QStringLiteral("IconList"));
    EXPECT_FALSE(Shown("PillThenWhen"));
    EXPECT_TRUE(host.One("PillBar")->property("over").toBool());
    host.Picture(QStringLiteral("upcoming-pill-block-light"));
}

} // namespace
} // namespace qv::testing

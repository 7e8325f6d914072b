#include "app/services/ServicesFixture.h"
#include "guard/GroupConfig.h"
#include "storage/SettingKeys.h"
#include "viewmodels/ClockTimeViewModel.h"
#include "viewmodels/HoursMinutesViewModel.h"
#include "viewmodels/rules/BypassOptionsViewModel.h"
#include "viewmodels/rules/RestrictSectionViewModel.h"
#include "viewmodels/rules/SnoozeOptionsViewModel.h"
#include "viewmodels/rules/WarnSectionViewModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace qv {
namespace {

using testing::ServicesFixture;

const QString kUpTo = QStringLiteral("Locked \u00B7 up to ");
const QString kAtLeast = QStringLiteral("Locked \u00B7 at least ");

// A rule's config edited by the sections over the real settings service on a fresh database; the
// owner counts its change callbacks and its cap can be set, as the rule editor's follows the config.
class RuleSectionsTest : public ServicesFixture {
protected:
    void TearDown() override
    {
        m_warn.reset();
        m_restrict.reset();
        ServicesFixture::TearDown();
    }

    WarnSectionViewModel& Warn(std::function<std::optional<int>()> cap = {})
    {
        if (!cap) {
            cap = [this] { return Config.TargetMinutes(); };
        }
        m_warn = std::make_unique<WarnSectionViewModel>(
            Config, QStringLiteral("Counts today's time."), Settings(), Messages(), [this] { ++Changes; },
            std::move(cap));
        return *m_warn;
    }

    RestrictSectionViewModel& Restrict(bool split = false, int smallest = 1)
    {
        m_restrict = std::make_unique<RestrictSectionViewModel>(
            Config, QStringLiteral("A full-screen block."), QStringLiteral("Daily minutes before the block."),
            [this] { ++Changes; }, split, smallest);
        return *m_restrict;
    }

    static WarnRestrictLimit LockedTo(const GroupConfig& baseline) { return WarnRestrictLimit::From(baseline, true); }

    GroupConfig Config;
    int Changes = 0;

private:
    std::unique_ptr<WarnSectionViewModel> m_warn;
    std::unique_ptr<RestrictSectionViewModel> m_restrict;
};

TEST_F(RuleSectionsTest, MakingTheWarnSectionFitsTheConfigWithoutCallingBack)
{
    Config.WarnEnabled = true;
    Config.SetWarnRepeatMin(1);
    Config.WarnStaySec = 30;
    Config.WarnSnooze = SnoozeConfig(true, 5, 1);
    WarnSectionViewModel& warn = Warn();

    EXPECT_EQ(warn.awayAfterMinutes(), 2) << "120 s without a stored idle threshold";
    EXPECT_EQ(warn.repeatBounds().minimum(), 2);
    EXPECT_EQ(Config.WarnRepeatMin(), 2) << "a repeat of 1 is raised to the away threshold";
    EXPECT_EQ(warn.repeatMin(), 2);
    EXPECT_TRUE(Config.HasWarnAfterMin()) << "the first-warning time it read as, the old repeat, is now stored";
    EXPECT_EQ(Config.WarnAfterMin(), 1);
    EXPECT_EQ(Config.WarnStaySec, 60);
    EXPECT_EQ(warn.stayMinutes(), 1);
    EXPECT_EQ(warn.bypass()->snooze()->minutesBounds().maximum(), 2) << "the snooze within the repeat";
    EXPECT_EQ(Config.WarnSnooze.Minutes(), 2);
    EXPECT_EQ(warn.afterHoursMinutes()->hours(), 0);
    EXPECT_EQ(warn.afterHoursMinutes()->minutes(), 1);
    EXPECT_EQ(Changes, 0);
}

TEST_F(RuleSectionsTest, TheAwayThresholdIsTheStoredIdleTimeInWholeMinutesRoundedUp)
{
    const struct {
        const char* stored;
        int minutes;
    } cases[] = { { "120", 2 }, { "61", 2 }, { "60", 1 }, { "0", 1 }, { "-300", 1 }, { " 300 ", 5 }, { "abc", 2 },
        { "2147483647", 35791395 } };
    for (const auto& c : cases) {
        Db().SetSetting(SettingKeys::IdleThresholdSec, QString::fromLatin1(c.stored));
        EXPECT_EQ(Warn().StoredAwayAfterMinutes(), c.minutes) << c.stored;
    }
}

TEST_F(RuleSectionsTest, TheRepeatIntervalStaysBetweenTheAwayThresholdAndEveryCap)
{
    // Restriction after 45 minutes: the owner's cap.
    Config.WarnEnabled = true;
    Config.SetWarnAfterMin(20);
    Config.SetWarnRepeatMin(30);
    Config.RestrictEnabled = true;
    Config.RestrictAfterMinutes = 45;
    WarnSectionViewModel& warn = Warn();
    EXPECT_EQ(warn.repeatBounds(), NumberBounds(2, 45));
    EXPECT_EQ(warn.repeatMin(), 30);

    // The restriction turned off: the cap falls back to the first warning, and the next refit lowers the
    // repeat to it (stored and reported).
    Config.RestrictEnabled = false;
    QSignalSpy bounds(&warn, &WarnSectionViewModel::repeatBoundsChanged);
    warn.RefitRepeat();
    EXPECT_EQ(bounds.count(), 1);
    EXPECT_EQ(warn.repeatMin(), 20);
    EXPECT_EQ(Config.WarnRepeatMin(), 20);
    EXPECT_EQ(Changes, 1);

    // An edit of the first warning refits through its own cap.
    warn.afterHoursMinutes()->setMinutes(10);
    EXPECT_EQ(Config.WarnAfterMin(), 10);
    EXPECT_EQ(warn.repeatMin(), 10);
    EXPECT_EQ(warn.afterMin(), 10);

    // Away threshold 5 minutes and an owner cap of 3: the threshold wins.
    Db().SetSetting(SettingKeys::IdleThresholdSec, QStringLiteral("300"));
    WarnSectionViewModel& capped = Warn([] { return std::optional<int>(3); });
    EXPECT_EQ(capped.repeatBounds(), NumberBounds(5, 5));
}

TEST_F(RuleSectionsTest, EditsGoStraightIntoTheConfigAndCallTheOwnerBack)
{
    Config.WarnEnabled = false;
    Config.WarnStyle = WarnStyle::Toast;
    WarnSectionViewModel& warn = Warn();
    QSignalSpy shown(&warn, &WarnSectionViewModel::showFullScreenOptionsChanged);

    warn.setEnabled(true);
    warn.setFullScreen(true);
    EXPECT_EQ(shown.count(), 2);
    EXPECT_TRUE(warn.showFullScreenOptions());
    warn.setIsToast(false);
    EXPECT_TRUE(warn.fullScreen()) << "false picks nothing";
    warn.setStayMinutes(2);
    warn.setRepeatMin(7.9);
    warn.setRepeatOn(false);
    warn.bypass()->setSentenceEnabled(true);
    warn.bypass()->snooze()->setMinutes(3);
    EXPECT_EQ(Changes, 7);
    EXPECT_TRUE(Config.WarnEnabled);
    EXPECT_EQ(Config.WarnStyle, WarnStyle::FullScreen);
    EXPECT_EQ(Config.WarnStaySec, 120);
    EXPECT_EQ(Config.WarnRepeatMin(), 7);
    EXPECT_FALSE(Config.WarnRemindAgain);
    EXPECT_TRUE(Config.WarnRequireSentence);
    EXPECT_EQ(Config.WarnSnooze.Minutes(), 3);

    // A shorter repeat than the snooze shortens the snooze, which the owner stores too.
    warn.setRepeatMin(2);
    EXPECT_EQ(Config.WarnSnooze.Minutes(), 2);
    EXPECT_EQ(Changes, 9);

    warn.setIsToast(true);
    EXPECT_FALSE(warn.showFullScreenOptions());
    EXPECT_EQ(Config.WarnStyle, WarnStyle::Toast);
}

TEST_F(RuleSectionsTest, StayMinutesShowFractionsAndFollowTheAwayThresholdWhereTheOwnerAsks)
{
    Config.WarnStaySec = 90;
    WarnSectionViewModel& warn = Warn();
    EXPECT_EQ(warn.stayMinutes(), 1.5);
    EXPECT_EQ(warn.stayBounds(), NumberBounds(1, 10));

    // The time-limits page's break: a stay of at least the away threshold; a new idle threshold raises
    // a shorter repeat and stay, stores them and reports them.
    warn.SetStayAtLeastAway(true);
    Db().SetSetting(SettingKeys::IdleThresholdSec, QStringLiteral("240"));
    Messages().Send(SettingsChangedMessage {});
    EXPECT_EQ(warn.awayAfterMinutes(), 4);
    EXPECT_EQ(warn.repeatMin(), 30) << "a repeat above the threshold stays";
    EXPECT_EQ(warn.stayMinutes(), 4);
    EXPECT_EQ(Config.WarnStaySec, 240);
    EXPECT_EQ(warn.stayBounds(), NumberBounds(4, 10));
    EXPECT_EQ(Changes, 1);
}

TEST_F(RuleSectionsTest, RemindAgainKeptByTheOwnerLeavesTheConfigAlone)
{
    Config.WarnRemindAgain = true;
    WarnSectionViewModel& warn = Warn([] { return std::nullopt; });
    warn.SetRepeatOnKeptByOwner(true);
    QSignalSpy repeat(&warn, &WarnSectionViewModel::repeatOnChanged);
    warn.setRepeatOn(false);
    EXPECT_EQ(repeat.count(), 1);
    EXPECT_TRUE(Config.WarnRemindAgain);
    EXPECT_EQ(Changes, 0);
}

TEST_F(RuleSectionsTest, PinnedRepeatFollowsTheTopOfItsBounds)
{
    int sessionMinutes = 45;
    WarnSectionViewModel& warn = Warn([&] { return std::optional<int>(sessionMinutes); });
    warn.SetPinRepeatToMax(true);
    warn.RefitRepeat();
    EXPECT_EQ(warn.repeatMin(), 45);
    sessionMinutes = 1000;
    warn.RefitRepeat();
    EXPECT_EQ(warn.repeatMin(), 720);
    warn.ApplyLimit(LockedTo([] {
        GroupConfig baseline;
        baseline.WarnEnabled = true;
        baseline.SetWarnRepeatMin(60);
        return baseline;
    }()));
    warn.RefitRepeat();
    EXPECT_EQ(warn.repeatMin(), 60);
}

TEST_F(RuleSectionsTest, TheLockDisablesLooseningAndNarrowsTheBoundsWithoutChangingValues)
{
    GroupConfig baseline;
    baseline.WarnEnabled = true;
    baseline.WarnStyle = WarnStyle::FullScreen;
    baseline.WarnStaySec = 90;
    baseline.SetWarnRepeatMin(10);
    baseline.SetWarnAfterMin(30);
    baseline.WarnRequireSentence = false;
    Config = baseline;
    WarnSectionViewModel& warn = Warn([] { return std::nullopt; });
    QSignalSpy after(warn.afterHoursMinutes(), &HoursMinutesViewModel::minutesBoundsChanged);
    QSignalSpy toast(&warn, &WarnSectionViewModel::canPickToastChanged);

    warn.ApplyLimit(LockedTo(baseline));
    EXPECT_EQ(after.count(), 1);
    EXPECT_EQ(toast.count(), 1);
    EXPECT_FALSE(warn.canToggleEnabled());
    EXPECT_FALSE(warn.canPickToast());
    EXPECT_FALSE(warn.canToggleRepeat());
    EXPECT_FALSE(warn.bypass()->canToggleSentence());
    EXPECT_EQ(warn.repeatBounds(), NumberBounds(2, 10, kUpTo + QStringLiteral("10")));
    EXPECT_EQ(warn.afterBounds(), NumberBounds(1, 30, kUpTo + QStringLiteral("30")));
    EXPECT_EQ(warn.afterHoursMinutes()->hoursBounds(), NumberBounds(0, 0));
    EXPECT_EQ(warn.stayBounds(), NumberBounds(1.5, 10, kAtLeast + QStringLiteral("1.5")));
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Config, baseline);

    // A toast would loosen; going back to full screen is always allowed.
    warn.setFullScreen(false);
    EXPECT_TRUE(warn.canPickToast());

    // A baseline repeat below the away threshold is raised to it.
    baseline.SetWarnRepeatMin(1);
    warn.ApplyLimit(LockedTo(baseline));
    EXPECT_EQ(warn.repeatBounds(), NumberBounds(2, 2, kUpTo + QStringLiteral("2")));

    warn.ApplyLimit(WarnRestrictLimit::None());
    EXPECT_TRUE(warn.canToggleEnabled());
    EXPECT_EQ(warn.afterBounds(), NumberBounds(1, 1440));
}

TEST_F(RuleSectionsTest, TheRestrictSectionKeepsItsSmallestMinutesAndOnlyItsSnooze)
{
    const struct {
        bool split;
        int smallest;
        int stored;
        int expected;
        const char* label;
    } cases[] = {
        { true, 1, 0, 1, "Block after" }, // the daily target
        { false, 0, 0, 0, "Block after (min)" }, // an alarm row, whose row is hidden
        { false, 1, 45, 45, "Block after (min)" }, // a rule
    };
    for (const auto& c : cases) {
        Config = GroupConfig();
        Config.RestrictAfterMinutes = c.stored;
        RestrictSectionViewModel& restrict = Restrict(c.split, c.smallest);
        EXPECT_EQ(Config.RestrictAfterMinutes, c.expected);
        EXPECT_EQ(restrict.blockMinutes(), c.expected);
        EXPECT_EQ(restrict.blockMinutesBounds(), NumberBounds(c.smallest, 1440));
        EXPECT_EQ(restrict.blockAfterLabel(), QString::fromLatin1(c.label));
        EXPECT_FALSE(restrict.bypass()->showSentence());
        EXPECT_TRUE(restrict.bypass()->showSnooze());
    }
    EXPECT_EQ(Changes, 0);

    RestrictSectionViewModel& restrict = Restrict(true, 1);
    restrict.setEnabled(true);
    restrict.blockHoursMinutes()->setHours(2);
    EXPECT_EQ(Config.RestrictAfterMinutes, 165);
    restrict.setBlockMinutes(30.9);
    EXPECT_EQ(Config.RestrictAfterMinutes, 30);
    restrict.bypass()->snooze()->setEnabled(true);
    restrict.bypass()->snooze()->setMinutes(3);
    EXPECT_EQ(Config.RestrictSnooze, SnoozeConfig(true, 3, 1));
    EXPECT_TRUE(Config.RestrictEnabled);
    EXPECT_FALSE(Config.WarnRequireSentence);
    EXPECT_EQ(Changes, 5);
}

TEST_F(RuleSectionsTest, UnderTheLockABlockOnlyTightens)
{
    GroupConfig baseline;
    baseline.RestrictEnabled = true;
    baseline.RestrictAfterMinutes = 60;
    baseline.RestrictSnooze = SnoozeConfig(false, 5, 1);
    Config = baseline;
    RestrictSectionViewModel& restrict = Restrict(true, 1);
    QSignalSpy hours(restrict.blockHoursMinutes(), &HoursMinutesViewModel::hoursBoundsChanged);
    restrict.ApplyLimit(LockedTo(baseline));
    EXPECT_EQ(hours.count(), 1);
    EXPECT_FALSE(restrict.canToggleEnabled());
    EXPECT_EQ(restrict.blockMinutesBounds(), NumberBounds(1, 60, kUpTo + QStringLiteral("60")));
    EXPECT_EQ(restrict.blockHoursMinutes()->hoursBounds(), NumberBounds(0, 1));
    EXPECT_FALSE(restrict.bypass()->snooze()->canToggle());
    EXPECT_FALSE(restrict.bypass()->canToggleSentence());

    baseline.RestrictEnabled = false;
    restrict.ApplyLimit(LockedTo(baseline));
    EXPECT_TRUE(restrict.canToggleEnabled());
    EXPECT_EQ(restrict.blockMinutesBounds(), NumberBounds(1, 1440));
    EXPECT_EQ(Changes, 0);
}

TEST_F(RuleSectionsTest, AnAlarmsClockIsSharedByItsWarningAndItsBlock)
{
    ClockTimeViewModel at(QTime(21, 0), [](QTime) { return true; });
    ClockTimeViewModel until(QTime(22, 0), [](QTime) { return true; });
    WarnSectionViewModel& warn = Warn([] { return std::nullopt; });
    warn.SetTitle(QStringLiteral("Warning"));
    warn.SetHasEnabledSwitch(false);
    warn.SetHasFirstWarnTime(false);
    warn.SetWarnAt(&at);
    RestrictSectionViewModel& restrict = Restrict(false, 0);
    restrict.SetHasBlockTime(false);
    restrict.SetHasEnabledSwitch(false);
    restrict.SetBlockAt(&at);
    restrict.SetBlockUntil(&until);
    EXPECT_TRUE(warn.hasWarnAt());
    EXPECT_EQ(warn.warnAt(), restrict.blockAt());
    EXPECT_TRUE(restrict.hasBlockUntil());
    EXPECT_FALSE(Restrict().hasBlockAt());
}

} // namespace
} // namespace qv

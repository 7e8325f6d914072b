#include "viewmodels/rules/BypassOptionsViewModel.h"

#include "app/viewmodels/GuiApp.h"
#include "viewmodels/rules/SnoozeOptionsViewModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qv {
namespace {

// A warning's ways out as the warn section makes them: sentence off, snooze on for 3 minutes, once a
// day; every optionsChanged is answered by reading the options, as an owner that saves does.
class BypassOptionsTest : public ::testing::Test {
protected:
    BypassOptionsTest()
    {
        QObject::connect(&bypass, &BypassOptionsViewModel::optionsChanged, [this] { saved << bypass.Options(); });
    }

    SnoozeOptionsViewModel& Snooze() { return *bypass.snooze(); }

    BypassOptionsViewModel bypass { BypassOptions { SnoozeConfig(true, 3, 1), false },
        QStringLiteral("Type the sentence shown to keep going"), QStringLiteral("Shown when the warning appears."),
        QStringLiteral("Put the warning off for a while."), true, true };
    QList<BypassOptions> saved;
};

TEST_F(BypassOptionsTest, EveryChangeThatReachesTheConfigTellsTheOwnerWithTheNewValue)
{
    QSignalSpy sentence(&bypass, &BypassOptionsViewModel::sentenceEnabledChanged);
    bypass.setSentenceEnabled(true);
    bypass.setSentenceEnabled(true);
    Snooze().setMinutes(2);
    Snooze().setMinutes(2.0);
    Snooze().setMax(2);
    Snooze().setEnabled(false);
    ASSERT_EQ(saved.size(), 4);
    EXPECT_EQ(sentence.count(), 1);
    EXPECT_EQ(saved[0], (BypassOptions { SnoozeConfig(true, 3, 1), true })) << "the owner reads the new sentence";
    EXPECT_EQ(saved[1].Snooze, SnoozeConfig(true, 2, 1));
    EXPECT_EQ(saved[2].Snooze, SnoozeConfig(true, 2, 2));
    EXPECT_EQ(saved[3], (BypassOptions { SnoozeConfig(false, 2, 2), true }));

    // The label, the bounds and the limit are no options.
    QSignalSpy label(&Snooze(), &SnoozeOptionsViewModel::maxLabelChanged);
    Snooze().setPerSession(true);
    EXPECT_EQ(Snooze().maxLabel(), QStringLiteral("Snoozes per session"));
    EXPECT_EQ(label.count(), 1);
    bypass.ApplyLimit(BypassLimit { false, SnoozeLimit { false, 1, 1 } });
    Snooze().CapAt(4);
    EXPECT_EQ(saved.size(), 4);
}

TEST_F(BypassOptionsTest, UnlockedEverythingMayBeToggledWithinTheEditorsOwnRanges)
{
    EXPECT_TRUE(bypass.canToggleSentence());
    EXPECT_TRUE(Snooze().canToggle());
    EXPECT_EQ(Snooze().minutesBounds(), NumberBounds(1, 5));
    EXPECT_EQ(Snooze().maxBounds(), NumberBounds(1, 2));
    EXPECT_EQ(Snooze().maxLabel(), QStringLiteral("Snoozes per day"));
}

TEST_F(BypassOptionsTest, UnderTheLockAWayOutThatIsOffStaysOffUnlessTheBaselineHadIt)
{
    const QString upTo = QStringLiteral("Locked \u00B7 up to ");
    // Baseline: sentence off, snooze off.
    bypass.ApplyLimit(BypassLimit { false, SnoozeLimit { false, std::nullopt, std::nullopt } });
    EXPECT_FALSE(bypass.canToggleSentence());
    EXPECT_TRUE(Snooze().canToggle()) << "a snooze that is on may always be switched off";
    Snooze().setEnabled(false);
    EXPECT_FALSE(Snooze().canToggle());
    bypass.setSentenceEnabled(false);
    EXPECT_EQ(saved.size(), 1);

    // Baseline: sentence on, snooze on for 3 minutes once a day; the minutes cap at 5.
    QSignalSpy toggle(&Snooze(), &SnoozeOptionsViewModel::canToggleChanged);
    QSignalSpy minutes(&Snooze(), &SnoozeOptionsViewModel::minutesBoundsChanged);
    QSignalSpy count(&Snooze(), &SnoozeOptionsViewModel::maxBoundsChanged);
    bypass.ApplyLimit(BypassLimit { true, SnoozeLimit { true, 3, 1 } });
    EXPECT_EQ(toggle.count(), 1);
    EXPECT_EQ(minutes.count(), 1);
    EXPECT_EQ(count.count(), 1);
    EXPECT_TRUE(bypass.canToggleSentence());
    EXPECT_TRUE(Snooze().canToggle());
    EXPECT_EQ(Snooze().minutesBounds(), NumberBounds(1, 3, upTo + QStringLiteral("3")));
    EXPECT_EQ(Snooze().maxBounds(), NumberBounds(1, 1, upTo + QStringLiteral("1")));
    EXPECT_EQ(saved.size(), 1) << "a limit changes no value";

    // A tighter minutes cap lowers the maximum and keeps the lock's note.
    Snooze().CapAt(2);
    EXPECT_EQ(Snooze().minutesBounds(), NumberBounds(1, 2, upTo + QStringLiteral("3")));
}

TEST(SnoozeOptionsTest, TheMinutesCapShortensALongerSnoozeOnly)
{
    const struct {
        double minutes;
        int cap;
        double expectedMaximum;
        double expectedMinutes;
        bool told;
    } cases[] = {
        { 5, 2, 2, 2, true }, { 2, 4, 4, 2, false }, { 3, 0, 1, 1, true }, // a cap below 1 is 1
        { 3, 30, 5, 3, false }, // and above 5 is 5
    };
    for (const auto& c : cases) {
        SnoozeOptionsViewModel snooze(SnoozeConfig(true, 1, 1), QString());
        snooze.setMinutes(c.minutes);
        QSignalSpy changed(&snooze, &SnoozeOptionsViewModel::minutesChanged);
        QSignalSpy bounds(&snooze, &SnoozeOptionsViewModel::minutesBoundsChanged);
        snooze.CapAt(c.cap);
        EXPECT_EQ(snooze.minutesBounds(), NumberBounds(1, c.expectedMaximum)) << c.cap;
        EXPECT_EQ(snooze.minutes(), c.expectedMinutes) << c.cap;
        EXPECT_EQ(changed.count(), c.told ? 1 : 0) << c.cap;
        EXPECT_EQ(bounds.count(), 1) << c.cap;
    }
}

TEST(SnoozeOptionsTest, EditedNumbersBecomeWholeClampedConfigValues)
{
    SnoozeConfig stored(true, 1, 1);
    SnoozeOptionsViewModel snooze(stored, QString());
    const struct {
        double minutes;
        double max;
        int expectedMinutes;
        int expectedMax;
    } cases[] = {
        { 2.7, 1.9, 2, 1 },
        { 9, 0, 5, 1 },
        { -3, 7, 1, 2 },
        { 1e12, -1e12, 5, 1 },
    };
    for (const auto& c : cases) {
        snooze.setMinutes(c.minutes);
        snooze.setMax(c.max);
        EXPECT_EQ(snooze.minutes(), c.minutes) << "kept as edited";
        const SnoozeConfig config = snooze.ToConfig();
        EXPECT_EQ(config.Minutes(), c.expectedMinutes) << c.minutes;
        EXPECT_EQ(config.Max(), c.expectedMax) << c.max;
        EXPECT_TRUE(config.Enabled);
    }
}

} // namespace
} // namespace qv

#include "viewmodels/limits/ContinuousUsePageViewModel.h"

#include "LimitsFixture.h"
#include "app/viewmodels/LogCapture.h"
#include "reporting/ComputerUsageQuery.h"
#include "reporting/SessionQuery.h"
#include "reporting/UsageHistory.h"
#include "services/NavigateMessage.h"
#include "storage/JsonSetting.h"
#include "upcoming/UpcomingQuery.h"
#include "viewmodels/LockBannerViewModel.h"
#include "viewmodels/usage/CurrentSessionViewModel.h"
#include "viewmodels/usage/ScreenTimeTodayViewModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qv {
namespace {

using testing::LimitsFixture;

// A settings lock that counts the changes it is told of, by scope.
class CountingLock final : public ISettingsLockService {
public:
    explicit CountingLock(ISettingsLockService& inner)
        : m_inner(inner)
    {
    }
    std::optional<GuardGroup> LimitFor(const QString& s, const GuardGroup& c) override
    {
        return m_inner.LimitFor(s, c);
    }
    std::optional<AlarmConfig> LimitFor(const QString& s, const AlarmConfig& c) override
    {
        return m_inner.LimitFor(s, c);
    }
    std::optional<ContinuousUseConfig> LimitFor(const QString& s, const ContinuousUseConfig& c) override
    {
        return m_inner.LimitFor(s, c);
    }
    std::optional<DailyUsageTargetConfig> LimitFor(const QString& s, const DailyUsageTargetConfig& c) override
    {
        return m_inner.LimitFor(s, c);
    }
    std::optional<ExclusionList> LimitFor(const QString& s, const ExclusionList& c) override
    {
        return m_inner.LimitFor(s, c);
    }
    std::optional<AppSettingsSnapshot> LimitFor(const QString& s, const AppSettingsSnapshot& c) override
    {
        return m_inner.LimitFor(s, c);
    }
    void Record(const QString& s, const GuardGroup& b, const GuardGroup& a) override
    {
        Note(s), m_inner.Record(s, b, a);
    }
    void Record(const QString& s, const AlarmConfig& b, const AlarmConfig& a) override
    {
        Note(s), m_inner.Record(s, b, a);
    }
    void Record(const QString& s, const ContinuousUseConfig& b, const ContinuousUseConfig& a) override
    {
        Note(s), m_inner.Record(s, b, a);
    }
    void Record(const QString& s, const DailyUsageTargetConfig& b, const DailyUsageTargetConfig& a) override
    {
        Note(s), m_inner.Record(s, b, a);
    }
    void Record(const QString& s, const ExclusionList& b, const ExclusionList& a) override
    {
        Note(s), m_inner.Record(s, b, a);
    }
    void Record(const QString& s, const AppSettingsSnapshot& b, const AppSettingsSnapshot& a) override
    {
        Note(s), m_inner.Record(s, b, a);
    }
    void Forget(const QString& s) override { m_inner.Forget(s); }
    QFuture<bool> UnlockAsync() override { return m_inner.UnlockAsync(); }
    void Reset() override { m_inner.Reset(); }

    QStringList Recorded;

private:
    void Note(const QString& scope) { Recorded.append(scope); }
    ISettingsLockService& m_inner;
};

class ContinuousUsePageViewModelTest : public LimitsFixture {
protected:
    void SetUp() override
    {
        LimitsFixture::SetUp();
        m_history = std::make_unique<UsageHistory>(Events(), Guards(), Clock());
        m_query = std::make_unique<ComputerUsageQuery>(*m_history);
        m_sessions = std::make_unique<SessionQuery>(Events(), Guards(), Clock());
        m_upcoming = std::make_unique<UpcomingQuery>(Engine(), ContinuousUse(), DailyTarget());
        m_screenTime = std::make_unique<ScreenTimeTodayViewModel>(*m_query, *m_history, DailyTarget());
        m_session = std::make_unique<CurrentSessionViewModel>(*m_sessions, ContinuousUse(), &Messages());
        m_counting = std::make_unique<CountingLock>(Lock());
    }

    void TearDown() override
    {
        m_page.reset();
        m_counting.reset();
        m_session.reset();
        m_screenTime.reset();
        m_upcoming.reset();
        m_sessions.reset();
        m_query.reset();
        m_history.reset();
        LimitsFixture::TearDown();
    }

    ContinuousUsePageViewModel& Page()
    {
        if (!m_page) {
            m_page = std::make_unique<ContinuousUsePageViewModel>(
                Flaky(), *m_screenTime, *m_session, Messages(), *m_counting, *m_upcoming);
        }
        return *m_page;
    }

    void StoreLanes(bool nudge, int nudgeMin, bool fullScreen, int fullScreenMin)
    {
        ContinuousUseConfig config;
        config.Nudge.Enabled = nudge;
        config.Nudge.ThresholdMin = nudgeMin;
        config.FullScreen.Enabled = fullScreen;
        config.FullScreen.ThresholdMin = fullScreenMin;
        Settings().SetContinuousUse(config);
    }

    QStringList& Recorded() { return m_counting->Recorded; }

    // Drops the page, so that the next Page() loads the stored records again.
    void Reopen() { m_page.reset(); }

private:
    std::unique_ptr<UsageHistory> m_history;
    std::unique_ptr<ComputerUsageQuery> m_query;
    std::unique_ptr<SessionQuery> m_sessions;
    std::unique_ptr<UpcomingQuery> m_upcoming;
    std::unique_ptr<ScreenTimeTodayViewModel> m_screenTime;
    std::unique_ptr<CurrentSessionViewModel> m_session;
    std::unique_ptr<CountingLock> m_counting;
    std::unique_ptr<ContinuousUsePageViewModel> m_page;
};

TEST_F(ContinuousUsePageViewModelTest, LoadingFitsTheBreakToTheAwayThresholdAndSavesNothing)
{
    const struct {
        std::optional<int> idleSec;
        int breakMin;
        int staySec;
        int repeatMin;
    } cases[] = {
        { std::nullopt, 30, 120, 30 },
        { 300, 3, 300, 5 },
        { 300, 30, 300, 30 },
        { 61, 1, 61, 2 },
    };
    for (const auto& c : cases) {
        Reopen();
        if (c.idleSec) {
            Settings().SetIdleThresholdSec(*c.idleSec);
        }
        StoreLanes(false, 15, true, c.breakMin);
        const int changes = SettingsChanged;
        const int applied = Flaky().Applied;
        const GroupConfig& warning = Page().Working().FullScreen.Warning;
        EXPECT_TRUE(warning.WarnEnabled);
        EXPECT_EQ(warning.WarnStyle, WarnStyle::FullScreen);
        EXPECT_EQ(warning.WarnStaySec, c.staySec) << c.breakMin;
        EXPECT_EQ(warning.WarnRepeatMin(), c.repeatMin) << c.breakMin;
        EXPECT_EQ(Page().Working().Nudge.Warning.WarnStyle, WarnStyle::Toast);
        EXPECT_EQ(Page().fullScreenMinutes(), c.breakMin);
        EXPECT_TRUE(Page().fullScreenEnabled());
        EXPECT_EQ(SettingsChanged, changes) << "loading stores nothing";
        EXPECT_EQ(Flaky().Applied, applied);
        EXPECT_TRUE(Recorded().isEmpty());
    }
}

TEST_F(ContinuousUsePageViewModelTest, EachLaneChangeStoresBothRecordsAndTellsTheLockOnlyOfItsOwn)
{
    StoreLanes(false, 15, false, 30);
    QSignalSpy saved(&Page(), &ViewModelBase::saved);
    QSignalSpy canToggle(&Page(), &ContinuousUsePageViewModel::canToggleNudgeChanged);
    const int changes = SettingsChanged;

    Page().setNudgeEnabled(true);
    EXPECT_EQ(canToggle.count(), 1);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(SettingsChanged - changes, 2) << "both records are written";
    EXPECT_TRUE(Settings().ContinuousUse().Nudge.Enabled);
    EXPECT_EQ(Recorded(), QStringList { QStringLiteral("continuous-use") });

    Page().setNudgeMinutes(12.7);
    EXPECT_EQ(Settings().ContinuousUse().Nudge.ThresholdMin, 12);
    EXPECT_EQ(Page().nudgeMinutes(), 12.7) << "the box keeps what was typed";
    Page().setNudgeMinutes(12.2);
    EXPECT_EQ(Recorded().size(), 2) << "the same stored record is not told again";
    Page().setNudgeMinutes(12.2);
    EXPECT_EQ(saved.count(), 3) << "an unchanged value saves nothing";

    Page().setFullScreenEnabled(true);
    Page().setFullScreenMinutes(45);
    EXPECT_TRUE(Settings().ContinuousUse().FullScreen.Enabled);
    EXPECT_EQ(Settings().ContinuousUse().FullScreen.ThresholdMin, 45);
    EXPECT_EQ(Page().warn()->repeatMin(), 45) << "the break's repeat follows its minutes";

    Recorded().clear();
    Page().Daily().Enabled = true;
    Page().Daily().WarnRestrict.RestrictEnabled = true;
    Page().Daily().WarnRestrict.RestrictAfterMinutes = 90;
    Page().Persist();
    EXPECT_EQ(Recorded(), QStringList { QStringLiteral("daily-target") });
    EXPECT_EQ(Settings().DailyUsageTarget().WarnRestrict.RestrictAfterMinutes, 90);
}

TEST_F(ContinuousUsePageViewModelTest, TheDailyTargetIsOnExactlyWhileItsWarningOrBlockIsOn)
{
    DailyUsageTargetConfig stored;
    stored.Enabled = false;
    stored.WarnRestrict.WarnEnabled = true;
    Settings().SetDailyUsageTarget(stored);
    DailyUsageTargetSectionViewModel& daily = *Page().dailyTarget();
    EXPECT_FALSE(daily.warn()->enabled()) << "a target that is off shows both parts off";
    EXPECT_FALSE(daily.restrict()->enabled());

    daily.warn()->setEnabled(true);
    EXPECT_TRUE(Settings().DailyUsageTarget().Enabled);
    EXPECT_EQ(Recorded(), QStringList { QStringLiteral("daily-target") });
    daily.restrict()->setEnabled(true);
    daily.warn()->setEnabled(false);
    EXPECT_TRUE(Settings().DailyUsageTarget().Enabled);
    daily.restrict()->setEnabled(false);
    EXPECT_FALSE(Settings().DailyUsageTarget().Enabled);

    // A recipe's rewrite replaces both sections and saves nothing.
    QSignalSpy replaced(&Page(), &ContinuousUsePageViewModel::dailyTargetChanged);
    const int applied = Flaky().Applied;
    Messages().Send(SettingsReplacedMessage {});
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_NE(Page().dailyTarget(), &daily);
    EXPECT_EQ(Flaky().Applied, applied);
}

TEST_F(ContinuousUsePageViewModelTest, TheSectionFollowsTheCommandAndTheBreakScreenLinkNavigates)
{
    EXPECT_EQ(Page().section(), QStringLiteral("session"));
    EXPECT_TRUE(Page().isSessionLimit());
    QSignalSpy daily(&Page(), &ContinuousUsePageViewModel::isDailyLimitChanged);
    Page().selectSectionCommand()->execute(QStringLiteral("daily"));
    EXPECT_TRUE(Page().isDailyLimit());
    EXPECT_FALSE(Page().isSessionLimit());
    EXPECT_EQ(daily.count(), 1);
    Page().selectSectionCommand()->execute(QStringLiteral("Daily"));
    EXPECT_FALSE(Page().isDailyLimit());
    EXPECT_FALSE(Page().isSessionLimit());

    QStringList pages;
    QObject receiver;
    Messages().Register<NavigateMessage>(&receiver, [&](QObject*, const NavigateMessage& m) { pages.append(m.Page); });
    Page().editBlockScreenCommand()->execute();
    EXPECT_EQ(pages, QStringList { QStringLiteral("blockscreen") });
}

TEST_F(ContinuousUsePageViewModelTest, ALockedLaneThatWasOnStaysOnAndMayOnlyComeSooner)
{
    StoreLanes(false, 15, true, 40);
    const NumberBounds open = Page().fullScreenBounds();
    EXPECT_EQ(open.minimum(), 5);
    EXPECT_EQ(open.maximum(), 240);
    EXPECT_TRUE(open.note().isEmpty());
    EXPECT_TRUE(Page().canToggleFullScreen());

    QSignalSpy bounds(&Page(), &ContinuousUsePageViewModel::fullScreenBoundsChanged);
    LockSettings();
    EXPECT_TRUE(Page().lockBanner()->isActive());
    EXPECT_EQ(bounds.count(), 1);
    EXPECT_EQ(Page().fullScreenBounds().maximum(), 40);
    EXPECT_EQ(Page().fullScreenBounds().note(), QStringLiteral("Locked \u00B7 up to 40"));
    EXPECT_FALSE(Page().canToggleFullScreen());
    EXPECT_TRUE(Page().canToggleNudge());
    EXPECT_EQ(Page().nudgeBounds().maximum(), 240);

    // A tighter break binds two minutes later; the bounds follow only then.
    Page().setFullScreenMinutes(20);
    EXPECT_EQ(Page().fullScreenBounds().maximum(), 40);
    CommitLock();
    EXPECT_EQ(Page().fullScreenBounds().maximum(), 20);

    // The nudge, off in the baseline, can be switched on and off until a change binds.
    Page().setNudgeEnabled(true);
    EXPECT_TRUE(Page().canToggleNudge());
    CommitLock();
    EXPECT_FALSE(Page().canToggleNudge());
}

TEST_F(ContinuousUsePageViewModelTest, ABaselineUnderFiveMinutesStillAllowsFive)
{
    StoreLanes(true, 2, false, 30);
    LockSettings();
    EXPECT_EQ(Page().nudgeBounds().minimum(), 5);
    EXPECT_EQ(Page().nudgeBounds().maximum(), 5);
    EXPECT_EQ(Page().nudgeBounds().note(), QStringLiteral("Locked \u00B7 up to 2"));
}

TEST_F(ContinuousUsePageViewModelTest, AFailedSaveShowsTheErrorAndTheLockIsNotTold)
{
    const test::LogCapture log;
    LockSettings();
    QSignalSpy saved(&Page(), &ViewModelBase::saved);
    Flaky().Fail = true;
    Page().setNudgeEnabled(true);
    EXPECT_EQ(Page().status(), QStringLiteral("Couldn't save: engine reload refused"));
    ASSERT_FALSE(log.errors().isEmpty());
    EXPECT_TRUE(log.errors().first().startsWith(QStringLiteral("save continuous-use failed: ")));
    EXPECT_EQ(saved.count(), 0);
    EXPECT_TRUE(Recorded().isEmpty());
    EXPECT_TRUE(Page().nudgeEnabled());

    Flaky().Fail = false;
    Page().setNudgeMinutes(20);
    EXPECT_TRUE(Page().status().isEmpty());
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(Recorded(), QStringList { QStringLiteral("continuous-use") });
}

TEST_F(ContinuousUsePageViewModelTest, ARecipeThatRewritesTheSettingsShowsThemAndSavesNothing)
{
    Page();
    StoreLanes(true, 25, true, 50);
    const int changes = SettingsChanged;
    QSignalSpy minutes(&Page(), &ContinuousUsePageViewModel::fullScreenMinutesChanged);
    Messages().Send(SettingsReplacedMessage {});
    EXPECT_TRUE(Page().nudgeEnabled());
    EXPECT_EQ(Page().nudgeMinutes(), 25);
    EXPECT_EQ(Page().fullScreenMinutes(), 50);
    EXPECT_EQ(minutes.count(), 1);
    EXPECT_EQ(SettingsChanged, changes);
    EXPECT_EQ(Flaky().Applied, 0);
    // And it saves again after the reload.
    Page().setNudgeMinutes(30);
    EXPECT_EQ(Settings().ContinuousUse().Nudge.ThresholdMin, 30);
}

} // namespace
} // namespace qv

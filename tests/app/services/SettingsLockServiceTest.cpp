#include "services/SettingsLockService.h"

#include "app/services/ServicesFixture.h"
#include "core/common/QtPrinters.h"
#include "locking/AlarmLimit.h"
#include "locking/AppSettingsLimit.h"
#include "locking/ContinuousUseLimit.h"
#include "locking/DailyTargetLimit.h"
#include "locking/RuleLimit.h"
#include "services/SettingsLockScopes.h"

#include <QPromise>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace qv {
namespace {

using testing::ServicesFixture;

constexpr int kUnbounded = std::numeric_limits<int>::max();

class SettingsLockServiceTest : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        m_lock = std::make_unique<SettingsLockService>(
            Settings(),
            [this](const QString& title, const QString& body) {
                Asked.push_back(title + " | " + body);
                m_answer = std::make_unique<QPromise<bool>>();
                m_answer->start();
                return m_answer->future();
            },
            Messages(), Clock(), Timer());
        SetLocked(true);
    }

    void TearDown() override
    {
        m_lock.reset();
        m_answer.reset();
        ServicesFixture::TearDown();
    }

    // Moves the clock to the local time of the test's day and runs the commit timers due by then.
    void At(QTime time, int msec = 0)
    {
        SetLocal(QDate(2024, 3, 11), time);
        Clock().advance(std::chrono::milliseconds(msec));
        Timer().RunDue();
    }

    void Answer(bool confirmed)
    {
        m_answer->addResult(confirmed);
        m_answer->finish();
    }

    SettingsLockService& Lock() { return *m_lock; }

    std::vector<QString> Asked;

private:
    std::unique_ptr<SettingsLockService> m_lock;
    std::unique_ptr<QPromise<bool>> m_answer;
};

// One lockable scope: a value, a stricter one, and whether a limit made from a baseline allows a value.
struct ScopeCase {
    std::string name;
    std::function<bool(SettingsLockService&)> stricterAllowedAtOnce;
    std::function<void(SettingsLockService&)> saveStricter;
    std::function<bool(SettingsLockService&)> looserAllowed;
};

template <class T>
ScopeCase Scope(
    std::string name, QString scope, T loose, T strict, std::function<bool(const T& limit, const T& next)> allows)
{
    return ScopeCase { std::move(name),
        [=](SettingsLockService& lock) { return allows(*lock.LimitFor(scope, loose), strict); },
        [=](SettingsLockService& lock) { lock.Record(scope, loose, strict); },
        [=](SettingsLockService& lock) { return allows(*lock.LimitFor(scope, strict), loose); } };
}

GuardGroup Rule(int blockAfter)
{
    GuardGroup group { .Id = 9, .Name = "Games", .Enabled = true };
    group.Config.RestrictEnabled = true;
    group.Config.RestrictAfterMinutes = blockAfter;
    return group;
}

AlarmConfig Bedtime(bool blocks)
{
    AlarmConfig alarm;
    alarm.Id = "bed";
    alarm.Repeat = true;
    alarm.SetIsRestrict(blocks);
    return alarm;
}

ContinuousUseConfig Nudge(int minutes)
{
    ContinuousUseConfig config;
    config.Nudge.Enabled = true;
    config.Nudge.ThresholdMin = minutes;
    return config;
}

DailyUsageTargetConfig Target(int blockAfter)
{
    DailyUsageTargetConfig config;
    config.Enabled = true;
    config.WarnRestrict.RestrictEnabled = true;
    config.WarnRestrict.RestrictAfterMinutes = blockAfter;
    return config;
}

ExclusionList Excluding(const QStringList& apps)
{
    ExclusionList list { {} };
    for (const QString& app : apps) {
        list.Items.append(ExcludedItem { .MatchType = MatchType::AppExact, .Pattern = app });
    }
    return list;
}

std::vector<ScopeCase> EveryScope()
{
    const int today = AlarmLimit::DayNumber(QDate(2024, 3, 11));
    return {
        Scope<GuardGroup>("rule", SettingsLockScopes::Rule(9), Rule(60), Rule(30),
            [](const GuardGroup& limit, const GuardGroup& next) {
                return next.Config.RestrictAfterMinutes
                    <= RuleLimit::From(limit).WarnRestrict.MaxRestrictAfterMin.value_or(kUnbounded);
            }),
        Scope<AlarmConfig>("alarm", SettingsLockScopes::Alarm("bed"), Bedtime(false), Bedtime(true),
            [today](const AlarmConfig& limit, const AlarmConfig& next) {
                return next.IsRestrict() || AlarmLimit::From(limit, today).CanPickWarning;
            }),
        Scope<ContinuousUseConfig>("continuous use", SettingsLockScopes::ContinuousUse(), Nudge(30), Nudge(20),
            [](const ContinuousUseConfig& limit, const ContinuousUseConfig& next) {
                return next.Nudge.ThresholdMin
                    <= ContinuousUseLimit::From(limit).Nudge.MaxThresholdMin.value_or(kUnbounded);
            }),
        Scope<DailyUsageTargetConfig>("daily target", SettingsLockScopes::DailyTarget(), Target(120), Target(90),
            [](const DailyUsageTargetConfig& limit, const DailyUsageTargetConfig& next) {
                return next.WarnRestrict.RestrictAfterMinutes
                    <= DailyTargetLimit::From(limit).WarnRestrict.MaxRestrictAfterMin.value_or(kUnbounded);
            }),
        // The items of the baseline list may not be removed.
        Scope<ExclusionList>("exclusions", SettingsLockScopes::Exclusions(), Excluding({ "a.exe" }),
            Excluding({ "a.exe", "b.exe" }),
            [](const ExclusionList& limit, const ExclusionList& next) {
                return std::all_of(limit.Items.cbegin(), limit.Items.cend(),
                    [&](const ExcludedItem& item) { return next.Items.contains(item); });
            }),
        Scope<AppSettingsSnapshot>("settings", SettingsLockScopes::Settings(),
            AppSettingsSnapshot { true, true, 2, 20, 120 }, AppSettingsSnapshot { true, true, 2, 10, 120 },
            [](const AppSettingsSnapshot& limit, const AppSettingsSnapshot& next) {
                return AppSettingsLimit::From(limit).Allows(next);
            }),
    };
}

TEST_F(SettingsLockServiceTest, EveryScopeTakesAStricterChangeAtOnceAndALooserOneOnlyWithin120Seconds)
{
    for (const ScopeCase& scope : EveryScope()) {
        SCOPED_TRACE(scope.name);
        Lock().Reset();
        At(QTime(10, 0));
        EXPECT_TRUE(scope.stricterAllowedAtOnce(Lock()));
        scope.saveStricter(Lock());
        At(QTime(10, 1, 59));
        EXPECT_TRUE(scope.looserAllowed(Lock())) << "the change can still be undone";
        At(QTime(10, 2, 0));
        EXPECT_FALSE(scope.looserAllowed(Lock())) << "the stricter value binds";
    }
}

TEST_F(SettingsLockServiceTest, UnlockedThereIsNoLimitAndNothingIsRecorded)
{
    SetLocked(false);
    EXPECT_EQ(Lock().LimitFor(SettingsLockScopes::DailyTarget(), Target(120)), std::nullopt);
    Lock().Record(SettingsLockScopes::DailyTarget(), Target(120), Target(90));
    EXPECT_EQ(Timer().Waiting(), 0u);

    SetLocked(true);
    At(QTime(10, 5));
    EXPECT_EQ(Lock().LimitFor(SettingsLockScopes::DailyTarget(), Target(200)), Target(200))
        << "the baseline starts from the value of the first question while locked";
    EXPECT_EQ(LockChanged, 0);
}

TEST_F(SettingsLockServiceTest, ASavedChangeBindsAfter120SecondsAndThePagesAreToldAQuarterSecondLater)
{
    const QString scope = SettingsLockScopes::Rule(9);
    At(QTime(10, 0));
    Lock().Record(scope, Rule(60), Rule(30));
    At(QTime(10, 1, 59), 999);
    EXPECT_EQ(Lock().LimitFor(scope, Rule(30))->Config.RestrictAfterMinutes, 60);
    At(QTime(10, 2, 0));
    EXPECT_EQ(Lock().LimitFor(scope, Rule(30))->Config.RestrictAfterMinutes, 30);
    EXPECT_EQ(LockChanged, 0);
    At(QTime(10, 2, 0), 249);
    EXPECT_EQ(LockChanged, 0);
    At(QTime(10, 2, 0), 250);
    EXPECT_EQ(LockChanged, 1);
}

TEST_F(SettingsLockServiceTest, ASecondSaveRestartsTheWaitAndOnlyItsTimerSpeaks)
{
    const QString scope = SettingsLockScopes::DailyTarget();
    At(QTime(10, 0));
    Lock().Record(scope, Target(120), Target(90));
    At(QTime(10, 0, 30));
    Lock().Record(scope, Target(90), Target(60));
    At(QTime(10, 2, 29));
    EXPECT_EQ(Lock().LimitFor(scope, Target(60))->WarnRestrict.RestrictAfterMinutes, 120)
        << "the first save's value never binds";
    EXPECT_EQ(LockChanged, 0) << "the first save's timer was replaced";
    At(QTime(10, 2, 30));
    EXPECT_EQ(Lock().LimitFor(scope, Target(60))->WarnRestrict.RestrictAfterMinutes, 60);
    At(QTime(10, 3));
    EXPECT_EQ(LockChanged, 1);
}

// A save that arrives after the first commit's time but before its timer ran: the stale timer must
// neither drop the new one nor speak for it, and the pages are told at the new commit.
TEST_F(SettingsLockServiceTest, ASaveReArmedAtTheCommitBoundaryKeepsItsOwnTimer)
{
    const QString scope = SettingsLockScopes::ContinuousUse();
    At(QTime(10, 0));
    Lock().Record(scope, Nudge(30), Nudge(20));

    SetLocal(QDate(2024, 3, 11), QTime(10, 2, 0, 250)); // the first timer is due, not yet run
    Lock().Record(scope, Nudge(20), Nudge(15));
    EXPECT_EQ(Timer().RunDue(), 1);
    EXPECT_EQ(LockChanged, 0) << "the first commit's timer is stale";
    EXPECT_EQ(Lock().LimitFor(scope, Nudge(15))->Nudge.ThresholdMin, 20) << "the first save bound at the second";

    At(QTime(10, 4, 0), 499);
    EXPECT_EQ(LockChanged, 0);
    At(QTime(10, 4, 0), 500);
    EXPECT_EQ(LockChanged, 1) << "the pages are told at the new commit";
    EXPECT_EQ(Lock().LimitFor(scope, Nudge(15))->Nudge.ThresholdMin, 15);
}

TEST_F(SettingsLockServiceTest, AScopeAskedWithAnotherRecordTypeStartsAfresh)
{
    const QString scope = QStringLiteral("settings");
    At(QTime(10, 0));
    Lock().Record(scope, Target(120), Target(90));
    const AppSettingsSnapshot snapshot { false, true, 1, 15, 120 };
    EXPECT_EQ(Lock().LimitFor(scope, snapshot), snapshot);
    EXPECT_EQ(Lock().LimitFor(scope, Target(30)), Target(30)) << "and back again: the other baseline was replaced";
}

TEST_F(SettingsLockServiceTest, ForgetAndResetDropBaselinesAndPendingCommits)
{
    At(QTime(10, 0));
    Lock().Record(SettingsLockScopes::Rule(9), Rule(60), Rule(30));
    Lock().Record(SettingsLockScopes::DailyTarget(), Target(120), Target(90));

    Lock().Forget(SettingsLockScopes::Rule(9));
    EXPECT_EQ(Lock().LimitFor(SettingsLockScopes::Rule(9), Rule(45))->Config.RestrictAfterMinutes, 45);
    At(QTime(10, 5));
    EXPECT_EQ(LockChanged, 1) << "only the daily target's commit is told";

    Lock().Record(SettingsLockScopes::DailyTarget(), Target(90), Target(60));
    Lock().Reset();
    EXPECT_EQ(LockChanged, 2);
    EXPECT_EQ(Lock().LimitFor(SettingsLockScopes::DailyTarget(), Target(200)), Target(200));
    At(QTime(10, 10));
    EXPECT_EQ(LockChanged, 2) << "the reset dropped the pending commit";
}

TEST_F(SettingsLockServiceTest, UnlockingTakesTheConfessionAndCancellingChangesNothing)
{
    At(QTime(10, 0));
    Lock().Record(SettingsLockScopes::DailyTarget(), Target(120), Target(90));

    QFuture<bool> cancelled = Lock().UnlockAsync();
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0],
        QStringLiteral("Unlock settings? | Type the sentence shown to make changes. Settings stay unlocked until you "
                       "lock them again."));
    Answer(false);
    EXPECT_FALSE(Await(cancelled));
    EXPECT_TRUE(Settings().SettingsLocked());
    EXPECT_EQ(SettingsChanged, 0);
    EXPECT_EQ(Lock().LimitFor(SettingsLockScopes::DailyTarget(), Target(90)), Target(120));

    QFuture<bool> confirmed = Lock().UnlockAsync();
    Answer(true);
    EXPECT_TRUE(Await(confirmed));
    EXPECT_FALSE(Settings().SettingsLocked());
    EXPECT_EQ(SettingsChanged, 1);
    EXPECT_EQ(LockChanged, 1);
    SetLocked(true);
    EXPECT_EQ(Lock().LimitFor(SettingsLockScopes::DailyTarget(), Target(200)), Target(200));
    At(QTime(10, 5));
    EXPECT_EQ(LockChanged, 1) << "the unlock dropped the pending commit";
}

} // namespace
} // namespace qv

#include "app/services/ServicesFixture.h"
#include "core/common/QtPrinters.h"
#include "services/GuardGroupService.h"
#include "services/MemberUsageService.h"
#include "services/ProtectionStatus.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using testing::ServicesFixture;

class RuleServicesTest : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        m_groups = std::make_unique<GuardGroupService>(Guards(), Engine(), Messages());
    }
    void TearDown() override
    {
        m_groups.reset();
        ServicesFixture::TearDown();
    }

    GuardGroupService& Groups() { return *m_groups; }

    static GuardGroup Group(const QString& name, const QString& app, bool enabled = true)
    {
        GuardGroup group { .Name = name, .Enabled = enabled };
        group.Members.append(GuardMember { .MatchType = MatchType::AppExact, .Pattern = app });
        return group;
    }

    bool EngineHas(qint64 id)
    {
        const auto rows = Engine().GetStatus();
        return std::any_of(rows.cbegin(), rows.cend(), [&](const GroupStatus& r) { return r.Group->Id == id; });
    }

private:
    std::unique_ptr<GuardGroupService> m_groups;
};

TEST_F(RuleServicesTest, ProtectionIsActiveForEachKindOfProtection)
{
    bool manualBlockShowing = false;
    ProtectionStatus status(Engine(), ContinuousUse(), DailyTarget(), [&] { return manualBlockShowing; });
    EXPECT_FALSE(status.IsAnyActive()) << "a fresh database holds only switched-off starter rules";

    const struct {
        const char* kind;
        std::function<void()> switchOn;
        std::function<void()> switchOff;
    } kinds[] = {
        { "an enabled rule",
            [&] {
                GuardGroup rule = Group("Games", "game.exe");
                Groups().Save(rule);
            },
            [&] {
                for (const GuardGroup& g : Groups().GetAll()) {
                    if (g.Name == QLatin1String("Games")) {
                        Groups().Delete(g.Id);
                    }
                }
            } },
        { "the continuous-use limit",
            [&] {
                ContinuousUseConfig c;
                c.FullScreen.Enabled = true;
                Settings().SetContinuousUse(c);
                Settings().ApplyRuntime();
            },
            [&] {
                Settings().SetContinuousUse(ContinuousUseConfig {});
                Settings().ApplyRuntime();
            } },
        { "the daily target",
            [&] {
                DailyUsageTargetConfig t;
                t.Enabled = true;
                Settings().SetDailyUsageTarget(t);
                Settings().ApplyRuntime();
            },
            [&] {
                Settings().SetDailyUsageTarget(DailyUsageTargetConfig {});
                Settings().ApplyRuntime();
            } },
        { "a manual block on screen", [&] { manualBlockShowing = true; }, [&] { manualBlockShowing = false; } },
    };
    for (const auto& kind : kinds) {
        kind.switchOn();
        EXPECT_TRUE(status.IsAnyActive()) << kind.kind;
        kind.switchOff();
        EXPECT_FALSE(status.IsAnyActive()) << kind.kind << " switched off again";
    }
}

TEST_F(RuleServicesTest, SavingAndDeletingAGroupReachTheEngineAndTheMessage)
{
    GuardGroup rule = Group("Games", "game.exe");
    const qint64 id = Groups().Save(rule);
    EXPECT_GT(id, 0);
    EXPECT_EQ(rule.Id, id);
    EXPECT_TRUE(EngineHas(id)) << "the engine judges the next sample with the new group";
    EXPECT_EQ(RulesChanged, 1);
    ASSERT_TRUE(Groups().GetById(id).has_value());
    EXPECT_EQ(Groups().GetById(id)->Name, QStringLiteral("Games"));

    rule.Name = QStringLiteral("Play");
    EXPECT_EQ(Groups().Save(rule), id);
    EXPECT_EQ(RulesChanged, 2);

    Groups().Delete(id);
    EXPECT_FALSE(EngineHas(id));
    EXPECT_EQ(Groups().GetById(id), std::nullopt);
    EXPECT_EQ(RulesChanged, 3);
    EXPECT_EQ(SettingsChanged, 0);
}

TEST_F(RuleServicesTest, AFailedSaveOrDeleteThrowsAndNeitherReloadsNorAnnounces)
{
    GuardGroup kept = Group("Kept", "kept.exe");
    const qint64 keptId = Groups().Save(kept);
    Guards().DeleteGroup(keptId); // behind the engine's back: only a reload would drop it
    ASSERT_TRUE(EngineHas(keptId));
    const int before = RulesChanged;
    const qint64 starterId = Groups().GetAll().front().Id;

    FailWrites(QStringLiteral("guard_group"));
    GuardGroup rule = Group("Games", "game.exe");
    EXPECT_ANY_THROW(Groups().Save(rule));
    EXPECT_EQ(rule.Id, 0);
    EXPECT_ANY_THROW(Groups().Delete(starterId));
    EXPECT_EQ(RulesChanged, before);
    EXPECT_TRUE(EngineHas(keptId)) << "the engine was not reloaded";
}

TEST_F(RuleServicesTest, MemberUsageCountsTodaysUseFromFiveInTheMorning)
{
    MemberUsageService usage(Guards(), Events(), Clock());
    GuardGroup rule = Group("Games", "game.exe");
    rule.Members.append(GuardMember { .MatchType = MatchType::AppExact, .Pattern = "other.exe" });
    Groups().Save(rule);

    const std::int64_t fiveToday = QDateTime(QDate(2024, 3, 11), QTime(5, 0), Berlin()).toSecsSinceEpoch();
    StoreUse(fiveToday - 600, 900, QStringLiteral("game.exe")); // 5 minutes of it after 05:00
    StoreUse(fiveToday + 3600, 120, QStringLiteral("game.exe"));

    const MemberUsageCalculator::Table table = usage.ForGroup(rule);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].first.Pattern, QStringLiteral("game.exe"));
    EXPECT_EQ(table[0].second.UsedSec, 420);
    EXPECT_EQ(table[1].second, MemberUsage {});
}

} // namespace
} // namespace qv

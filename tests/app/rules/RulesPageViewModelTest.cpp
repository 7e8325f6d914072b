#include "viewmodels/rules/RulesPageViewModel.h"

#include "app/rules/FlakyGroups.h"
#include "app/services/ServicesFixture.h"
#include "app/viewmodels/LogCapture.h"
#include "guard/GroupConfig.h"
#include "guard/RuleColors.h"
#include "services/GuardActions.h"
#include "services/GuardGroupService.h"
#include "services/SettingsLockService.h"
#include "viewmodels/rules/GuardGroupRowViewModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qv {
namespace {

using testing::FlakyGroups;
using testing::ServicesFixture;

class RulesPageViewModelTest : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        m_service = std::make_unique<GuardGroupService>(Guards(), Engine(), Messages());
        m_groups = std::make_unique<FlakyGroups>(*m_service);
        m_actions = std::make_unique<GuardActions>(Engine());
        m_lock = std::make_unique<SettingsLockService>(
            Settings(), [](const QString&, const QString&) { return QtFuture::makeReadyFuture(false); }, Messages(),
            Clock(), Timer());
        // A fresh database comes with the starter rules; these tests build their own.
        for (const GuardGroup& group : m_service->GetAll()) {
            m_service->Delete(group.Id);
        }
    }

    void TearDown() override
    {
        m_page.reset();
        m_lock.reset();
        m_actions.reset();
        m_groups.reset();
        m_service.reset();
        ServicesFixture::TearDown();
    }

    qint64 Store(const QString& name, bool enabled = true, int sortOrder = 0)
    {
        GuardGroup group;
        group.Name = name;
        group.Enabled = enabled;
        group.SortOrder = sortOrder;
        group.Config = GroupConfig::WithStarterRule();
        return m_service->Save(group);
    }

    RulesPageViewModel& Page()
    {
        if (!m_page) {
            m_page = std::make_unique<RulesPageViewModel>(*m_groups, Settings(), Messages(), *m_lock, *m_actions);
            m_tester = std::make_unique<QAbstractItemModelTester>(
                m_page->groups(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        }
        return *m_page;
    }

    GuardGroupRowViewModel& Row(int index)
    {
        return *qobject_cast<GuardGroupRowViewModel*>(Page().groups()->at(index));
    }

    std::optional<GuardGroup> Stored(qint64 id) { return m_service->GetById(id); }

    // Lets the lock's pending change bind: 120 s and a little more, then the due timers run.
    void CommitLock()
    {
        Clock().advance(std::chrono::seconds(121));
        Timer().RunDue();
    }

    FlakyGroups& Groups() { return *m_groups; }

    // The delete action completes at once; the removed row goes with the next events.
    static void Finish(const QFuture<void>& future)
    {
        EXPECT_TRUE(future.isFinished());
        QCoreApplication::processEvents();
    }

private:
    std::unique_ptr<GuardGroupService> m_service;
    std::unique_ptr<FlakyGroups> m_groups;
    std::unique_ptr<GuardActions> m_actions;
    std::unique_ptr<SettingsLockService> m_lock;
    std::unique_ptr<RulesPageViewModel> m_page;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(RulesPageViewModelTest, ListsTheStoredRulesWithTheirFiguresInStorageOrder)
{
    EXPECT_TRUE(Page().isEmpty());
    EXPECT_EQ(Page().groups()->count(), 0);

    Store(QStringLiteral("Games"), true, 2);
    Store(QStringLiteral("News"), false, 1);
    Page().Reload();
    EXPECT_FALSE(Page().isEmpty());
    ASSERT_EQ(Page().groups()->count(), 2);
    EXPECT_EQ(Page().groups()->roleNames().value(ViewModelList::ItemRole), QByteArray("item"));
    EXPECT_EQ(Row(0).name(), QStringLiteral("News"));
    EXPECT_EQ(Row(0).rowOpacity(), 0.5);
    EXPECT_FALSE(Row(0).hasToday()) << "a rule that is off shows no figures";
    EXPECT_EQ(Row(1).rowOpacity(), 1.0);
    ASSERT_TRUE(Row(1).hasToday());
    EXPECT_EQ(Row(1).today().Used, QStringLiteral("0m"));
    EXPECT_EQ(Row(1).today().ListReference(), QStringLiteral("of 25m"));
    EXPECT_EQ(Row(1).effectLine(), QStringLiteral("Warns after 25m, every 15m"));
    EXPECT_EQ(Row(1).membersSummary(), QStringLiteral("Nothing added yet"));

    // A refresh that finds nothing new announces nothing.
    QSignalSpy today(&Row(1), &GuardGroupRowViewModel::todayChanged);
    Page().OnShown();
    for (int second = 0; second < 5; ++second) {
        Page().OnSecond();
    }
    EXPECT_EQ(today.count(), 0);
}

TEST_F(RulesPageViewModelTest, AddedRulesTakeThePaletteInTurnAndTheNextSortOrder)
{
    Page().addRuleCommand()->execute(QVariant());
    ASSERT_EQ(Page().groups()->count(), 1);
    GuardGroup first = Row(0).Group();
    EXPECT_EQ(first.Name, QStringLiteral("New rule"));
    EXPECT_EQ(first.Color, RuleColors::All().at(0));
    EXPECT_EQ(first.SortOrder, 0);
    EXPECT_TRUE(first.Config.WarnEnabled);
    EXPECT_FALSE(Page().isEmpty());

    Store(QStringLiteral("a"), true, 7);
    Store(QStringLiteral("b"), true, 3);
    Page().AddRule();
    const GuardGroup fourth = Row(3).Group();
    EXPECT_EQ(fourth.Color, RuleColors::All().at(3));
    EXPECT_EQ(fourth.SortOrder, 8);

    for (int i = 4; i < 7; ++i) {
        Page().AddRule();
    }
    Page().AddRule();
    EXPECT_EQ(Row(7).Group().Color, RuleColors::All().at(0)) << "the eighth rule starts the palette again";
}

TEST_F(RulesPageViewModelTest, SwitchingARuleStoresItAtOnceAndFailuresPutTheSwitchBack)
{
    const qint64 id = Store(QStringLiteral("Games"));
    QSignalSpy enabled(&Row(0), &GuardGroupRowViewModel::enabledChanged);
    QSignalSpy hasToday(&Row(0), &GuardGroupRowViewModel::hasTodayChanged);

    Row(0).setEnabled(false);
    EXPECT_FALSE(Stored(id)->Enabled);
    EXPECT_FALSE(Row(0).Group().Enabled);
    EXPECT_EQ(enabled.count(), 1);
    EXPECT_FALSE(Row(0).hasToday());
    EXPECT_EQ(hasToday.count(), 1);

    const test::LogCapture log;
    Groups().Fail = true;
    Row(0).setEnabled(true);
    EXPECT_FALSE(Row(0).enabled()) << "the switch goes back";
    EXPECT_FALSE(Stored(id)->Enabled);
    EXPECT_TRUE(log.errors().first().startsWith(QStringLiteral("toggle rule failed")));

    Groups().Fail = false;
    Row(0).setEnabled(true);
    EXPECT_TRUE(Stored(id)->Enabled);
    EXPECT_TRUE(Row(0).hasToday());
}

TEST_F(RulesPageViewModelTest, DeletingTakesTwoClicksAndFailuresKeepTheRow)
{
    const qint64 games = Store(QStringLiteral("Games"), true, 0);
    Store(QStringLiteral("News"), true, 1);
    ArmedActionViewModel* remove = Row(0).deleteAction();
    EXPECT_EQ(remove->actionLabel(), QStringLiteral("Delete"));

    {
        const test::LogCapture log;
        Groups().Fail = true;
        Finish(remove->Trigger());
        Finish(remove->Trigger());
        EXPECT_TRUE(log.errors().first().startsWith(QStringLiteral("delete rule failed")));
        EXPECT_EQ(Page().groups()->count(), 2);
        Groups().Fail = false;
    }

    Finish(remove->Trigger());
    EXPECT_EQ(remove->actionLabel(), QStringLiteral("Click again to delete"));
    EXPECT_TRUE(Stored(games).has_value()) << "the first click only arms";
    Finish(remove->Trigger());
    EXPECT_FALSE(Stored(games).has_value());
    ASSERT_EQ(Page().groups()->count(), 1);
    EXPECT_EQ(Row(0).name(), QStringLiteral("News"));

    Finish(Row(0).deleteAction()->Trigger());
    Finish(Row(0).deleteAction()->Trigger());
    EXPECT_TRUE(Page().isEmpty());
}

TEST_F(RulesPageViewModelTest, LockedRulesStayOnUntilAChangeBindsAndCannotBeDeleted)
{
    Store(QStringLiteral("Games"), true, 0);
    Store(QStringLiteral("News"), false, 1);
    EXPECT_TRUE(Row(0).canToggleEnabled());
    EXPECT_TRUE(Row(0).canDelete());

    SetLocked(true);
    Messages().Send(SettingsLockChangedMessage {});
    EXPECT_FALSE(Row(0).canToggleEnabled()) << "on when the baseline was taken";
    EXPECT_FALSE(Row(0).canDelete());
    EXPECT_FALSE(Row(1).canDelete());
    EXPECT_TRUE(Row(1).canToggleEnabled()) << "a rule that is off may be switched on";

    QSignalSpy canToggle(&Row(1), &GuardGroupRowViewModel::canToggleEnabledChanged);
    Row(1).setEnabled(true);
    EXPECT_TRUE(Row(1).canToggleEnabled()) << "switched on while locked: may go off until the change binds";
    EXPECT_GE(canToggle.count(), 1);

    GuardGroupRowViewModel* news = &Row(1);
    CommitLock();
    EXPECT_EQ(&Row(1), news) << "a lock change keeps the rows while the stored rules are the same";
    EXPECT_FALSE(Row(1).canToggleEnabled());

    SetLocked(false);
    Messages().Send(SettingsLockChangedMessage {});
    EXPECT_TRUE(Row(0).canToggleEnabled());
    EXPECT_TRUE(Row(0).canDelete());
}

TEST_F(RulesPageViewModelTest, ShowRuleWithoutAnEditorKeepsTheList)
{
    const qint64 id = Store(QStringLiteral("Games"));
    Page().ShowRule(id);
    Page().ShowRule(std::nullopt);
    EXPECT_FALSE(Page().isEditing());
    EXPECT_EQ(Page().EditingRuleId(), std::nullopt);
    EXPECT_EQ(Page().scrollTarget(), &Page());
    EXPECT_EQ(Page().groups()->count(), 1);
}

} // namespace
} // namespace qv

#include "viewmodels/rules/RuleEditorViewModel.h"

#include "app/rules/FlakyGroups.h"
#include "app/services/ServicesFixture.h"
#include "app/viewmodels/LogCapture.h"
#include "common/PlatformNames.h"
#include "guard/GroupConfig.h"
#include "reporting/DailyUsageBreakdown.h"
#include "services/GuardActions.h"
#include "services/GuardGroupService.h"
#include "services/MemberUsageService.h"
#include "services/NavigateMessage.h"
#include "services/SettingsLockService.h"
#include "viewmodels/LockBannerViewModel.h"
#include "viewmodels/ViewModelList.h"
#include "viewmodels/rules/GuardGroupRowViewModel.h"
#include "viewmodels/rules/MemberRowViewModel.h"
#include "viewmodels/rules/MembersSectionViewModel.h"
#include "viewmodels/rules/RulesPageViewModel.h"
#include "viewmodels/rules/StatusRowViewModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qv {
namespace {

using testing::FlakyGroups;
using testing::ServicesFixture;

class RuleEditorViewModelTest : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        m_service = std::make_unique<GuardGroupService>(Guards(), Engine(), Messages());
        m_groups = std::make_unique<FlakyGroups>(*m_service);
        m_usage = std::make_unique<MemberUsageService>(Guards(), Events(), Clock());
        m_breakdown = std::make_unique<DailyUsageBreakdown>(Events(), Guards(), Clock());
        m_actions = std::make_unique<GuardActions>(Engine());
        m_lock = std::make_unique<SettingsLockService>(
            Settings(), [](const QString&, const QString&) { return QtFuture::makeReadyFuture(false); }, Messages(),
            Clock(), Timer());
        for (const GuardGroup& group : m_service->GetAll()) {
            m_service->Delete(group.Id);
        }
        m_recipient = std::make_unique<QObject>();
        Messages().Register<NavigateMessage>(
            m_recipient.get(), [this](QObject*, const NavigateMessage& message) { Navigated.append(message.Page); });
    }

    void TearDown() override
    {
        m_page.reset();
        m_tester.reset();
        m_editor.reset();
        m_recipient.reset();
        m_lock.reset();
        m_actions.reset();
        m_breakdown.reset();
        m_usage.reset();
        m_groups.reset();
        m_service.reset();
        ServicesFixture::TearDown();
    }

    std::unique_ptr<RuleEditorViewModel> MakeEditor(GuardGroup group)
    {
        return std::make_unique<RuleEditorViewModel>(
            std::move(group), *m_groups, *m_usage, Settings(), Messages(), *m_lock, *m_breakdown, Clock());
    }

    RuleEditorViewModel& Open(GuardGroup group)
    {
        m_tester.reset();
        m_editor = MakeEditor(std::move(group));
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_editor->statusRows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        return *m_editor;
    }

    RulesPageViewModel& Page()
    {
        if (!m_page) {
            m_page = std::make_unique<RulesPageViewModel>(*m_groups, Settings(), Messages(), *m_lock, *m_actions,
                [this](GuardGroup group) { return MakeEditor(std::move(group)); });
        }
        return *m_page;
    }

    static GuardGroup Rule(const QString& name, QList<GuardMember> members = {})
    {
        GuardGroup group;
        group.Name = name;
        group.Config = GroupConfig::WithStarterRule();
        group.Members = std::move(members);
        return group;
    }

    qint64 Store(GuardGroup group) { return m_service->Save(group); }
    std::optional<GuardGroup> Stored(qint64 id) { return m_service->GetById(id); }

    void CommitLock()
    {
        Clock().advance(std::chrono::seconds(121));
        Timer().RunDue();
    }

    static QStringList Rows(ViewModelList* list)
    {
        QStringList rows;
        for (QObject* object : list->rows()) {
            auto* row = qobject_cast<StatusRowViewModel*>(object);
            rows.append(row->label() + QLatin1Char('|') + row->main()
                + (row->Sub() ? QLatin1Char('|') + *row->Sub() : QString()));
        }
        return rows;
    }

    FlakyGroups& Groups() { return *m_groups; }
    QStringList Navigated;

private:
    std::unique_ptr<GuardGroupService> m_service;
    std::unique_ptr<FlakyGroups> m_groups;
    std::unique_ptr<MemberUsageService> m_usage;
    std::unique_ptr<DailyUsageBreakdown> m_breakdown;
    std::unique_ptr<GuardActions> m_actions;
    std::unique_ptr<SettingsLockService> m_lock;
    std::unique_ptr<QObject> m_recipient;
    std::unique_ptr<RuleEditorViewModel> m_editor;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<RulesPageViewModel> m_page;
};

TEST_F(RuleEditorViewModelTest, ANewRuleIsStoredByItsFirstChangeAndThenUnderThatId)
{
    RuleEditorViewModel& editor = Open(Rule(QStringLiteral("New rule")));
    EXPECT_EQ(editor.RuleId(), std::nullopt);
    EXPECT_EQ(Groups().Saves, 0) << "opening stores nothing";
    QSignalSpy saved(&editor, &ViewModelBase::saved);
    QSignalSpy name(&editor, &RuleEditorViewModel::nameChanged);

    editor.setName(QStringLiteral("Games"));
    ASSERT_TRUE(editor.RuleId().has_value());
    const qint64 id = *editor.RuleId();
    EXPECT_EQ(Stored(id)->Name, QStringLiteral("Games"));
    EXPECT_EQ(Groups().GetAll().size(), 1);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(name.count(), 1);

    editor.setName(QStringLiteral("Games"));
    EXPECT_EQ(Groups().Saves, 1) << "an unchanged value does nothing";

    editor.selectColorCommand()->execute(QStringLiteral("#2563EB"));
    editor.members()->setSelectedKindIndex(1);
    editor.members()->setPatternText(QStringLiteral("steam"));
    editor.members()->addCustomCommand()->execute();
    EXPECT_EQ(editor.RuleId(), id);
    EXPECT_EQ(Groups().GetAll().size(), 1) << "every later change updates the same rule";
    EXPECT_EQ(Stored(id)->Color, QStringLiteral("#2563EB"));
    ASSERT_EQ(Stored(id)->Members.size(), 1);
    EXPECT_EQ(Stored(id)->Members.first().Pattern, PlatformNames::TypedAppName(QStringLiteral("steam")));
    EXPECT_EQ(saved.count(), 3);

    // The member just stored can be removed again from the same rows.
    editor.members()->removeCommand()->execute(QVariant::fromValue<QObject*>(editor.members()->apps()->at(0)));
    EXPECT_TRUE(Stored(id)->Members.isEmpty());
}

TEST_F(RuleEditorViewModelTest, NamesAreStoredTrimmedAndNeverBlank)
{
    const qint64 id = Store(Rule(QStringLiteral("Games")));
    RuleEditorViewModel& editor = Open(*Stored(id));
    QSignalSpy name(&editor, &RuleEditorViewModel::nameChanged);
    struct Case {
        const char* typed;
        const char* stored;
    };
    for (const Case& c : { Case { "  Social  ", "Social" }, Case { "", "Untitled rule" },
             Case { "   ", "Untitled rule" }, Case { "News", "News" } }) {
        editor.setName(QString::fromUtf8(c.typed));
        EXPECT_EQ(editor.name(), QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(Stored(id)->Name, QString::fromUtf8(c.stored)) << c.typed;
    }
    EXPECT_GE(name.count(), 3);
}

TEST_F(RuleEditorViewModelTest, BackStoresNothingAndAsksForTheList)
{
    const qint64 id = Store(Rule(QStringLiteral("Games")));
    RuleEditorViewModel& editor = Open(*Stored(id));
    EXPECT_EQ(editor.RuleId(), id);
    editor.backCommand()->execute();
    EXPECT_EQ(Navigated, QStringList { "rules" });
    EXPECT_EQ(Groups().Saves, 0);
}

TEST_F(RuleEditorViewModelTest, StatusCardsSumUpTheWarningAndTheBlock)
{
    struct Case {
        bool warn;
        bool remind;
        WarnStyle style;
        bool restrict;
        int restrictMinutes;
        QStringList rows;
    };
    const Case cases[] = {
        { false, true, WarnStyle::Toast, false, 30, {} },
        { true, false, WarnStyle::Toast, false, 30, { "WARNS|After 25m|Once a day" } },
        { true, true, WarnStyle::FullScreen, true, 90,
            { "WARNS|After 25m|then every 15m  ·  Full screen", "BLOCKS|After 1h 30m a day" } },
        { false, true, WarnStyle::Toast, true, 0, { "BLOCKS|From the first minute" } },
    };
    for (const Case& c : cases) {
        GuardGroup group = Rule(QStringLiteral("r"));
        group.Config.WarnEnabled = c.warn;
        group.Config.WarnRemindAgain = c.remind;
        group.Config.WarnStyle = c.style;
        group.Config.RestrictEnabled = c.restrict;
        group.Config.RestrictAfterMinutes = c.restrictMinutes;
        RuleEditorViewModel& editor = Open(group);
        EXPECT_EQ(Rows(editor.statusRows()), c.rows);
        EXPECT_EQ(editor.hasStatus(), !c.rows.isEmpty());
    }
}

TEST_F(RuleEditorViewModelTest, StoredMinutesBeyondTheirRangeShowAsTheLargestAllowed)
{
    // 35,791,395 minutes is the smallest number whose seconds no longer fit an int.
    GuardGroup group = Rule(QStringLiteral("r"));
    group.Config.WarnEnabled = true;
    group.Config.SetWarnRepeatMin(35'791'395);
    group.Config.SetWarnAfterMin(35'791'395);
    group.Config.RestrictEnabled = true;
    group.Config.RestrictAfterMinutes = 35'791'395;
    RuleEditorViewModel& editor = Open(group);
    EXPECT_EQ(Rows(editor.statusRows()),
        (QStringList { "WARNS|After 24h 00m|then every 12h 00m", "BLOCKS|After 24h 00m a day" }));
}

TEST_F(RuleEditorViewModelTest, AFailedSaveShowsTheErrorUntilTheNextGoodOne)
{
    const qint64 id = Store(Rule(QStringLiteral("Games")));
    RuleEditorViewModel& editor = Open(*Stored(id));
    QSignalSpy status(&editor, &RuleEditorViewModel::statusChanged);
    {
        const test::LogCapture log;
        Groups().Fail = true;
        editor.setEnabled(false);
        EXPECT_EQ(editor.status(), QStringLiteral("Couldn't save: disk full"));
        EXPECT_FALSE(editor.enabled()) << "the edited value stays on screen";
        EXPECT_TRUE(Stored(id)->Enabled);
        ASSERT_FALSE(log.errors().isEmpty());
        EXPECT_TRUE(log.errors().first().startsWith(QStringLiteral("save rule failed")));
    }
    Groups().Fail = false;
    editor.setName(QStringLiteral("Games 2"));
    EXPECT_EQ(editor.status(), QString());
    EXPECT_EQ(status.count(), 2);
    EXPECT_FALSE(Stored(id)->Enabled) << "the next save stores every edit";
}

TEST_F(RuleEditorViewModelTest, TheSettingsLockKeepsARuleOnAndItsMembersUntilItsBaselineMoves)
{
    const qint64 id = Store(Rule(QStringLiteral("Games"),
        { GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("itch.io") } }));
    RuleEditorViewModel& editor = Open(*Stored(id));
    EXPECT_TRUE(editor.canToggleEnabled());
    EXPECT_FALSE(editor.lockBanner()->isActive());

    SetLocked(true);
    QSignalSpy canToggle(&editor, &RuleEditorViewModel::canToggleEnabledChanged);
    Messages().Send(SettingsLockChangedMessage {});
    EXPECT_GE(canToggle.count(), 1);
    EXPECT_FALSE(editor.canToggleEnabled()) << "on when the lock took its baseline";
    EXPECT_TRUE(editor.lockBanner()->isActive());
    auto* itch = qobject_cast<MemberRowViewModel*>(editor.members()->sites()->at(0));
    EXPECT_FALSE(itch->canRemove());

    // A member added while locked may go again, until the change binds.
    editor.members()->setPatternText(QStringLiteral("news.example"));
    editor.members()->addCustomCommand()->execute();
    EXPECT_TRUE(qobject_cast<MemberRowViewModel*>(editor.members()->sites()->at(1))->canRemove());
    CommitLock();
    EXPECT_FALSE(qobject_cast<MemberRowViewModel*>(editor.members()->sites()->at(1))->canRemove())
        << "the rows follow the lock without reopening the editor";

    SetLocked(false);
    Messages().Send(SettingsLockChangedMessage {});
    EXPECT_TRUE(editor.canToggleEnabled());
    editor.setEnabled(false);
    EXPECT_FALSE(Stored(id)->Enabled);

    // A closed editor hears nothing more.
    editor.Close();
    SetLocked(true);
    Messages().Send(SettingsLockChangedMessage {});
    EXPECT_FALSE(editor.lockBanner()->isActive());
}

TEST_F(RuleEditorViewModelTest, TheWarningAndTheBlockAreEditedAndStoredWithTheRule)
{
    const qint64 id = Store(Rule(QStringLiteral("Games")));
    RuleEditorViewModel& editor = Open(*Stored(id));
    EXPECT_EQ(editor.restrict()->blockMinutes(), 30);

    // Turning the block on and shortening it stores the rule each time; the warning's repeat follows
    // the shorter block.
    editor.restrict()->setEnabled(true);
    editor.restrict()->setBlockMinutes(10);
    EXPECT_EQ(editor.warn()->repeatMin(), 10);
    editor.warn()->setFullScreen(true);
    const GroupConfig stored = Stored(id)->Config;
    EXPECT_TRUE(stored.RestrictEnabled);
    EXPECT_EQ(stored.RestrictAfterMinutes, 10);
    EXPECT_EQ(stored.WarnRepeatMin(), 10);
    EXPECT_EQ(stored.WarnStyle, WarnStyle::FullScreen);
    EXPECT_EQ(Rows(editor.statusRows()),
        QStringList({ "WARNS|After 25m|then every 10m  \u00B7  Full screen", "BLOCKS|After 10m a day" }));

    // A block from the first minute is allowed.
    editor.restrict()->setBlockMinutes(0);
    EXPECT_EQ(Stored(id)->Config.RestrictAfterMinutes, 0);
    editor.restrict()->setBlockMinutes(10);

    // Under the lock both sections only tighten, without reopening the editor.
    SetLocked(true);
    Messages().Send(SettingsLockChangedMessage {});
    EXPECT_FALSE(editor.warn()->canToggleEnabled());
    EXPECT_FALSE(editor.warn()->canPickToast());
    EXPECT_FALSE(editor.restrict()->canToggleEnabled());
    EXPECT_EQ(editor.restrict()->blockMinutesBounds().maximum(), 10);
    EXPECT_TRUE(editor.restrict()->blockMinutesBounds().isCapped());

    // A closed editor's warning no longer follows the settings.
    editor.Close();
    Settings().SetIdleThresholdSec(1200);
    EXPECT_EQ(editor.warn()->awayAfterMinutes(), 2);
}

TEST_F(RuleEditorViewModelTest, TheRulesPageOpensEditorsAndGivesThemTodaysFigures)
{
    Page().AddRule();
    ASSERT_TRUE(Page().isEditing());
    RuleEditorViewModel* added = Page().Editor();
    EXPECT_EQ(Page().EditingRuleId(), std::nullopt);
    EXPECT_EQ(added->name(), QStringLiteral("New rule"));
    EXPECT_FALSE(added->hasToday()) << "a rule not yet stored has no figures";
    EXPECT_EQ(Page().scrollTarget(), added);
    EXPECT_EQ(Groups().Saves, 0);

    added->setName(QStringLiteral("Games"));
    const qint64 id = *added->RuleId();
    EXPECT_EQ(Page().EditingRuleId(), id);
    Page().OnShown();
    ASSERT_TRUE(added->hasToday());
    EXPECT_EQ(added->today().Used, QStringLiteral("0m"));
    EXPECT_EQ(added->today().EditorTarget(), QStringLiteral("/ 25m"));

    // Opening the same rule again keeps the editor; going back lists the stored rule.
    Page().ShowRule(id);
    EXPECT_EQ(Page().Editor(), added);
    Page().ShowRule(std::nullopt);
    EXPECT_FALSE(Page().isEditing());
    ASSERT_EQ(Page().groups()->count(), 1);
    auto* row = qobject_cast<GuardGroupRowViewModel*>(Page().groups()->at(0));
    EXPECT_EQ(row->name(), QStringLiteral("Games"));

    Page().editRuleCommand()->execute(QVariant::fromValue<QObject*>(row));
    ASSERT_TRUE(Page().isEditing());
    EXPECT_EQ(Page().EditingRuleId(), id);
    Page().ShowRule(id + 100);
    EXPECT_FALSE(Page().isEditing()) << "a rule that is gone closes the editor";
    QCoreApplication::processEvents();
}

} // namespace
} // namespace qv

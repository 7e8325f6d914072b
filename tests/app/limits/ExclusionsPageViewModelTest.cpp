#include "viewmodels/limits/ExclusionsPageViewModel.h"

#include "LimitsFixture.h"
#include "app/viewmodels/LogCapture.h"
#include "reporting/DailyUsageBreakdown.h"
#include "services/MemberUsageService.h"
#include "storage/JsonSetting.h"
#include "viewmodels/LockBannerViewModel.h"
#include "viewmodels/ViewModelList.h"
#include "viewmodels/rules/MemberRowViewModel.h"
#include "viewmodels/rules/MembersSectionViewModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qv {
namespace {

using testing::LimitsFixture;

class ExclusionsPageViewModelTest : public LimitsFixture {
protected:
    void SetUp() override
    {
        LimitsFixture::SetUp();
        m_usage = std::make_unique<MemberUsageService>(Guards(), Events(), Clock());
        m_breakdown = std::make_unique<DailyUsageBreakdown>(Events(), Guards(), Clock());
    }

    void TearDown() override
    {
        m_testers.clear();
        m_page.reset();
        m_breakdown.reset();
        m_usage.reset();
        LimitsFixture::TearDown();
    }

    ExclusionsPageViewModel& Page()
    {
        if (!m_page) {
            m_page = std::make_unique<ExclusionsPageViewModel>(
                Flaky(), Lock(), *m_usage, *m_breakdown, Clock(), Messages());
            for (QAbstractItemModel* model : { static_cast<QAbstractItemModel*>(Members().sites()),
                     static_cast<QAbstractItemModel*>(Members().apps()) }) {
                m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
                    model, QAbstractItemModelTester::FailureReportingMode::Fatal));
            }
        }
        return *m_page;
    }

    MembersSectionViewModel& Members() { return *Page().members(); }

    void Store(QList<ExcludedItem> items)
    {
        ExclusionList list;
        list.Items = std::move(items);
        Settings().SetExclusions(list);
    }

    QList<ExcludedItem> Stored() { return Settings().Exclusions().Items; }

    // Types a pattern of a kind (0 site, 1 app) and adds it.
    void Add(int kind, const QString& pattern)
    {
        Members().setSelectedKindIndex(kind);
        Members().setPatternText(pattern);
        Members().addCustomCommand()->execute();
    }

    void RemoveSite(int row)
    {
        Members().removeCommand()->execute(QVariant::fromValue(Members().sites()->at(row)));
        QCoreApplication::processEvents();
    }

    void RemoveApp(int row)
    {
        Members().removeCommand()->execute(QVariant::fromValue(Members().apps()->at(row)));
        QCoreApplication::processEvents();
    }

private:
    std::unique_ptr<MemberUsageService> m_usage;
    std::unique_ptr<DailyUsageBreakdown> m_breakdown;
    std::unique_ptr<ExclusionsPageViewModel> m_page;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

TEST_F(ExclusionsPageViewModelTest, AtFirstTheStarterListShowsAndTheFirstChangeStoresTheWholeList)
{
    EXPECT_EQ(Members().sites()->count(), 4);
    EXPECT_EQ(Members().apps()->count(), 8) << "the Windows and the Linux names of the programs";
    EXPECT_EQ(JsonSetting::Write(Settings().Exclusions()), JsonSetting::Write(ExclusionList {}));
    QSignalSpy saved(&Page(), &ViewModelBase::saved);
    RemoveApp(0);
    EXPECT_EQ(saved.count(), 1);
    ASSERT_EQ(Stored().size(), 11);
    EXPECT_EQ(Stored().first().Pattern, QStringLiteral("meet.google.com"));
    EXPECT_EQ(Stored().last().Pattern, QStringLiteral("slack"));
    EXPECT_EQ(Flaky().Applied, 1);
}

TEST_F(ExclusionsPageViewModelTest, AdditionsAndRemovalsAreStoredAtOnceInTheirOrder)
{
    Store({});
    EXPECT_TRUE(Members().isEmpty());
    Add(0, QStringLiteral("https://www.Example.org/page"));
    Add(1, QStringLiteral("Discord.exe"));
    ASSERT_EQ(Stored().size(), 2);
    EXPECT_EQ(Stored().at(0).MatchType, MatchType::Website);
    EXPECT_EQ(Stored().at(0).Pattern, QStringLiteral("example.org"));
    EXPECT_EQ(Stored().at(1).MatchType, MatchType::AppExact);
    EXPECT_EQ(Stored().at(1).Pattern, QStringLiteral("Discord.exe"));
    RemoveSite(0);
    ASSERT_EQ(Stored().size(), 1);
    EXPECT_EQ(Stored().first().Pattern, QStringLiteral("Discord.exe"));
    EXPECT_EQ(Page().Saved().Items.size(), 1);
}

TEST_F(ExclusionsPageViewModelTest, WhileLockedOnlyWhatTheLockedListHoldsCanBeAddedBack)
{
    Store({ { MatchType::AppExact, QStringLiteral("Zoom.exe") }, { MatchType::Website, QStringLiteral("zoom.us") } });
    Page();
    LockSettings();
    EXPECT_TRUE(Page().lockBanner()->isActive());

    // Removing makes the rules stricter and always works.
    RemoveApp(0);
    EXPECT_EQ(Stored().size(), 1);

    // Something new is refused and the typed text stays.
    Add(1, QStringLiteral("Discord.exe"));
    EXPECT_EQ(Members().patternError(), QStringLiteral("Settings are locked, so nothing new can be added."));
    EXPECT_EQ(Members().patternText(), QStringLiteral("Discord.exe"));
    EXPECT_EQ(Stored().size(), 1);

    // The removed one comes back (letter case aside) until the removal binds.
    Add(1, QStringLiteral("zoom.EXE"));
    EXPECT_FALSE(Members().hasPatternError());
    EXPECT_EQ(Stored().size(), 2);
    RemoveApp(0);
    CommitLock();
    Add(1, QStringLiteral("Zoom.exe"));
    EXPECT_TRUE(Members().hasPatternError());
    EXPECT_EQ(Stored().size(), 1);

    // A reset of the lock lets anything in again.
    Lock().Reset();
    SetLocked(false);
    Messages().Send(SettingsLockChangedMessage {});
    Add(1, QStringLiteral("Zoom.exe"));
    EXPECT_EQ(Stored().size(), 2);
}

TEST_F(ExclusionsPageViewModelTest, AFailedSaveShowsTheErrorAndTheNextSaveIsToldAgainstTheLastSavedList)
{
    Store({ { MatchType::AppExact, QStringLiteral("Zoom.exe") } });
    const test::LogCapture log;
    QSignalSpy status(&Page(), &ExclusionsPageViewModel::statusChanged);
    Flaky().Fail = true;
    Add(1, QStringLiteral("Discord.exe"));
    EXPECT_EQ(Page().status(), QStringLiteral("Couldn't save: engine reload refused"));
    EXPECT_EQ(status.count(), 1);
    ASSERT_FALSE(log.errors().isEmpty());
    EXPECT_TRUE(log.errors().first().startsWith(QStringLiteral("save exclusions failed: ")));
    EXPECT_EQ(Page().Saved().Items.size(), 1) << "the saved list stays as it was";
    EXPECT_EQ(Members().apps()->count(), 2) << "the edit stays on screen";

    Flaky().Fail = false;
    Add(1, QStringLiteral("Slack.exe"));
    EXPECT_TRUE(Page().status().isEmpty());
    EXPECT_EQ(Stored().size(), 3);
    EXPECT_EQ(Page().Saved().Items.size(), 3);
}

} // namespace
} // namespace qv

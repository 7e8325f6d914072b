#include "PageWindow.h"
#include "app/limits/LimitsFixture.h"
#include "reporting/DailyUsageBreakdown.h"
#include "services/MemberUsageService.h"
#include "viewmodels/limits/ExclusionsPageViewModel.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace qv::testing {
namespace {

// The exclusions page over its real view model, the members section's services and the lock.
class ExclusionsPageTest : public LimitsFixture {
protected:
    void SetUp() override
    {
        LimitsFixture::SetUp();
        PageWindow::Warnings().clear();
        m_usage = std::make_unique<MemberUsageService>(Guards(), Events(), Clock());
        m_breakdown = std::make_unique<DailyUsageBreakdown>(Events(), Guards(), Clock());
    }

    void TearDown() override
    {
        m_window.reset();
        m_page.reset();
        m_breakdown.reset();
        m_usage.reset();
        EXPECT_TRUE(PageWindow::Warnings().isEmpty()) << PageWindow::Warnings().join(QLatin1Char('\n')).toStdString();
        LimitsFixture::TearDown();
    }

    ExclusionsPageViewModel& Page()
    {
        if (!m_page) {
            m_page = std::make_unique<ExclusionsPageViewModel>(
                Flaky(), Lock(), *m_usage, *m_breakdown, Clock(), Messages());
        }
        return *m_page;
    }

    PageWindow& Window()
    {
        if (!m_window) {
            m_window = std::make_unique<PageWindow>();
        }
        return *m_window;
    }

    QList<ExcludedItem> Stored() { return Settings().Exclusions().Items; }

    // Drops the page and its window, so that the next Page() reads the stored list again.
    void Reopen()
    {
        m_window.reset();
        m_page.reset();
    }

    // Types into the pattern box and presses "Add".
    void AddTyped(const QString& pattern)
    {
        Window().Type(Window().One("PatternBox"), pattern);
        Window().Click(Window().One("AddMember"));
    }

private:
    std::unique_ptr<MemberUsageService> m_usage;
    std::unique_ptr<DailyUsageBreakdown> m_breakdown;
    std::unique_ptr<ExclusionsPageViewModel> m_page;
    std::unique_ptr<PageWindow> m_window;
};

TEST_F(ExclusionsPageTest, PicturesOfThePageInBothThemes)
{
    StoreUse(QDateTime(QDate(2024, 3, 11), QTime(8, 0), Berlin()).toSecsSinceEpoch(), 1800, QStringLiteral("Zoom.exe"));
    for (const auto& [variant, name] : { std::pair { Theme::Dark, "dark" }, std::pair { Theme::Light, "light" } }) {
        Theme::instance()->setRequestedVariant(variant);
        ASSERT_NE(Window().Show("ExclusionsPage.qml", &Page()), nullptr);
        Page().OnShown();
        Window().Picture(QStringLiteral("exclusions-") + QLatin1String(name));
    }
    Settings().SetExclusions(ExclusionList { {} });
    Reopen();
    ASSERT_NE(Window().Show("ExclusionsPage.qml", &Page()), nullptr);
    EXPECT_NE(Window().One("EmptyNote"), nullptr);
    Window().Picture(QStringLiteral("exclusions-empty"));
}

TEST_F(ExclusionsPageTest, TypingAddsAnExclusionAndTheBinRemovesOne)
{
    Settings().SetExclusions(ExclusionList { { { MatchType::Website, QStringLiteral("zoom.us") } } });
    ASSERT_NE(Window().Show("ExclusionsPage.qml", &Page()), nullptr);
    AddTyped(QStringLiteral("meet.google.com"));
    ASSERT_EQ(Stored().size(), 2);
    EXPECT_EQ(Stored().last().Pattern, QStringLiteral("meet.google.com"));

    Window().Click(Window().One("RemoveMember"));
    ASSERT_EQ(Stored().size(), 1);
    EXPECT_EQ(Stored().first().Pattern, QStringLiteral("meet.google.com"));
}

TEST_F(ExclusionsPageTest, WhileLockedSomethingNewIsRefusedAndTheTextStays)
{
    Settings().SetExclusions(ExclusionList { { { MatchType::Website, QStringLiteral("zoom.us") } } });
    LockSettings();
    ASSERT_NE(Window().Show("ExclusionsPage.qml", &Page()), nullptr);
    AddTyped(QStringLiteral("example.org"));
    EXPECT_EQ(Stored().size(), 1);
    QQuickItem* error = Window().One("PatternError");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->property("text").toString(), QStringLiteral("Settings are locked, so nothing new can be added."));
    EXPECT_EQ(Window().One("PatternBox")->property("text").toString(), QStringLiteral("example.org"));
    Window().Picture(QStringLiteral("exclusions-locked"));
}

} // namespace
} // namespace qv::testing

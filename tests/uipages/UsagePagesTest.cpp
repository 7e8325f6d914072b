#include "app/usage/UsageScreensFixture.h"
#include "theme/Theme.h"
#include "uilimits/PageWindow.h"
#include "viewmodels/usage/ComputerUsagePageViewModel.h"
#include "viewmodels/usage/DashboardViewModel.h"
#include "viewmodels/usage/HistoryPageViewModel.h"
#include "viewmodels/usage/HomePageViewModel.h"
#include "windows/QmlModule.h"

#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTest>
#include <gtest/gtest.h>

namespace qv::testing {
namespace {

// The usage screens over a month of generated use (four apps, three sites, one long name), with
// rules, limits, an alarm and alerts, each page built from its QML file in a window offscreen.
class UsagePagesTest : public UsageScreensTest {
protected:
    void SetUp() override
    {
        UsageScreensTest::SetUp();
        PageWindow::Warnings().clear();
        m_host = std::make_unique<PageWindow>();
        GenerateMonth();
    }

    void TearDown() override
    {
        m_host.reset();
        EXPECT_TRUE(PageWindow::Warnings().isEmpty()) << PageWindow::Warnings().join(QLatin1Char('\n')).toStdString();
        UsageScreensTest::TearDown();
    }

    // Thirty days of use before today and this morning's, the same for every run.
    void GenerateMonth()
    {
        static const char* const kApps[] = { "firefox.exe", "code.exe", "slack.exe", "spotify.exe",
            "an-application-with-a-very-long-name-indeed.exe", "vivaldi.exe" };
        static const char* const kSites[]
            = { "GitHub - Mozilla Firefox", "YouTube - Mozilla Firefox", "Wikipedia - Mozilla Firefox" };
        QRandomGenerator random(20240311);
        for (int back = 30; back >= 0; --back) {
            const QDate day = Today().addDays(-back);
            QTime at(back == 0 ? 6 : 8, 0);
            const int stretches = back == 0 ? 8 : 6 + static_cast<int>(random.bounded(10));
            for (int i = 0; i < stretches; ++i) {
                const int seconds = 120 + static_cast<int>(random.bounded(2400));
                const int pick = static_cast<int>(random.bounded(9));
                const QString app = QString::fromLatin1(pick < 6 ? kApps[pick] : "firefox.exe");
                const QString title = pick < 6 ? app : QString::fromLatin1(kSites[pick - 6]);
                const std::int64_t start = QDateTime(day, at, Berlin()).toSecsSinceEpoch();
                ActivityEvent event { .StartTs = start, .DurationSec = seconds, .App = app, .Title = title };
                const std::int64_t id = Events().Open(event);
                Events().Close(id, seconds);
                at = at.addSecs(seconds + 60 + static_cast<int>(random.bounded(1800)));
                if (back == 0 && at > QTime(9, 50)) {
                    break;
                }
            }
        }
    }

    void SetUpProtections()
    {
        AlarmList alarms;
        AlarmConfig bedtime;
        bedtime.Time = QTime(22, 30);
        bedtime.Message = QStringLiteral("Bedtime: <b>not markup</b>");
        bedtime.Repeat = true;
        bedtime.Days
            = { DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Thursday, DayOfWeek::Friday };
        bedtime.SetIsRestrict(true);
        alarms.Alarms = { bedtime };
        Settings().SetAlarms(alarms);
        for (const char* name : { "Games", "Social media and an overly long rule name that needs cutting" }) {
            GuardGroup rule;
            rule.Name = QString::fromLatin1(name);
            rule.Config.WarnEnabled = true;
            rule.Config.SetWarnAfterMin(30);
            rule.Config.RestrictEnabled = true;
            rule.Config.RestrictAfterMinutes = 60;
            Guards().SaveGroup(rule);
        }
        DailyUsageTargetConfig daily;
        daily.Enabled = true;
        Settings().SetDailyUsageTarget(daily);
        ContinuousUseConfig session;
        session.Nudge.Enabled = true;
        session.FullScreen.Enabled = true;
        Settings().SetContinuousUse(session);
        Settings().ApplyRuntime();
    }

    void AddAlerts()
    {
        const auto add = [&](int daysBack, QTime at, AlertKind kind, const char* source, const char* message) {
            const QDate day = Today().addDays(-daysBack);
            AlertsStore().Add(
                { QDateTime(day, at, Berlin()), day, kind, QString::fromLatin1(source), QString::fromLatin1(message) });
        };
        add(0, QTime(9, 40), AlertKind::Warning, "Games", "10 minutes left of Games today.");
        add(0, QTime(9, 55), AlertKind::Block, "Games", "Games is done for today. <i>Plain text</i>");
        add(1, QTime(21, 5), AlertKind::Pause, "All rules", "");
        add(3, QTime(23, 30), AlertKind::Block, "Alarm",
            "Bedtime. A long message that wraps inside its column while the time and the kind stay on the first "
            "line of the row, to show how the history lays out long texts.");
    }

    QQuickItem* Show(const char* file, QObject* viewModel, QSize size) { return m_host->Show(file, viewModel, size); }
    void Picture(const QString& name, QQuickItem* part = nullptr) { m_host->Picture(name, part); }
    QQuickWindow* Window() const { return m_host->Window(); }

    // The first item under `root` in the item tree that shows the text.
    static QQuickItem* FindByText(QQuickItem* root, const QString& text)
    {
        for (QQuickItem* child : root->childItems()) {
            if (child->property("text").toString() == text) {
                return child;
            }
            if (QQuickItem* found = FindByText(child, text)) {
                return found;
            }
        }
        return nullptr;
    }

    template <typename T = QQuickItem> T* Find(QObject* root, const char* name)
    {
        auto* found = root->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    struct Variant {
        Theme::Variant variant;
        const char* name;
    };
    static constexpr Variant kVariants[] = { { Theme::Dark, "dark" }, { Theme::Light, "light" } };

    std::unique_ptr<PageWindow> m_host;
};

TEST_F(UsagePagesTest, TheUsagePageInEveryView)
{
    ComputerUsagePageViewModel model(Query(), ScreenTime(), Session());
    for (const Variant& v : kVariants) {
        Theme::instance()->setRequestedVariant(v.variant);
        QQuickItem* page = Show("ComputerUsagePage.qml", &model, { 1280, 2300 });
        ASSERT_NE(page, nullptr);
        model.OnShown();
        ASSERT_TRUE(model.hasDayData());
        ASSERT_TRUE(model.hasPeriodData());
        const QString prefix = QStringLiteral("usage-%1-").arg(QLatin1String(v.name));

        // Today, with the tooltip of the first bar open.
        auto* bars = Find(page, "DayBarChart");
        ASSERT_NE(bars, nullptr);
        QCoreApplication::processEvents();
        QTest::mouseMove(Window(), bars->mapToScene(QPointF(60, 150)).toPoint());
        QTest::qWait(50);
        Picture(prefix + QStringLiteral("day"), Find(page, "DaySection"));
        QTest::mouseMove(Window(), QPoint(2, 2));
        Picture(prefix + QStringLiteral("trend"), Find(page, "TrendSection"));
        Picture(prefix + QStringLiteral("week"), Find(page, "PeriodSection"));
        model.SetPeriod(UsagePeriod::Month);
        Picture(prefix + QStringLiteral("month"), Find(page, "PeriodSection"));
        model.SetPeriod(UsagePeriod::AllTime);
        Picture(prefix + QStringLiteral("alltime"), Find(page, "PeriodSection"));
        // A past day, and a picked legend item in the month.
        model.PrevDay();
        model.PrevDay();
        Picture(prefix + QStringLiteral("pastday"), Find(page, "DaySection"));
        model.SetPeriod(UsagePeriod::Month);
        model.PickLegend(model.legend()->At(1));
        Picture(prefix + QStringLiteral("month-picked"), Find(page, "PeriodSection"));
        Picture(prefix + QStringLiteral("whole"));
        model.ShowAll();
        model.NextDay();
        model.NextDay();
        model.SetPeriod(UsagePeriod::Week);
    }
}

TEST_F(UsagePagesTest, TheHomePageWithADashboard)
{
    SetUpProtections();
    DashboardViewModel dashboard(Guards(), Settings(), Messages(), Upcoming(), ContinuousUse(), Clock());
    HomePageViewModel home(Messages(), nullptr, dashboard);
    for (const Variant& v : kVariants) {
        Theme::instance()->setRequestedVariant(v.variant);
        QQuickItem* page = Show("HomePage.qml", &home, { 1120, 1800 });
        ASSERT_NE(page, nullptr);
        home.OnShown();
        ASSERT_TRUE(dashboard.hasTiles());
        Picture(QStringLiteral("home-%1").arg(QLatin1String(v.name)));

        // The promises' row is as high as its promises: their wrapped lines follow the widths the row
        // gives them, not the narrower ones of the first layout.
        QQuickItem* line = FindByText(page, QStringLiteral("No connection needed"));
        ASSERT_NE(line, nullptr);
        QQuickItem* row = line->parentItem() ? line->parentItem()->parentItem() : nullptr;
        ASSERT_NE(row, nullptr);
        EXPECT_NEAR(line->height(), line->implicitHeight(), 1.0) << v.name;
        EXPECT_NEAR(row->height(), row->implicitHeight(), 1.0) << v.name;
        EXPECT_NEAR(line->mapToItem(row, QPointF(0, line->height())).y(), row->height(), 1.0) << v.name;
    }
}

TEST_F(UsagePagesTest, TheHistoryPage)
{
    AddAlerts();
    HistoryPageViewModel history(AlertsStore(), Clock());
    for (const Variant& v : kVariants) {
        Theme::instance()->setRequestedVariant(v.variant);
        QQuickItem* page = Show("HistoryPage.qml", &history, { 1120, 780 });
        ASSERT_NE(page, nullptr);
        history.OnShown();
        EXPECT_EQ(history.days()->count(), 3);
        Picture(QStringLiteral("history-%1").arg(QLatin1String(v.name)));
    }
}

} // namespace
} // namespace qv::testing

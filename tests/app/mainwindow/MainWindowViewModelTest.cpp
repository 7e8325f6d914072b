#include "viewmodels/MainWindowViewModel.h"

#include "MainWindowFakes.h"
#include "app/viewmodels/GuiApp.h"
#include "app/viewmodels/LogCapture.h"
#include "viewmodels/ICommand.h"
#include "viewmodels/NavigationItems.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qv {

void PrintTo(const MainWindowViewModel::HistoryEntry& entry, std::ostream* out)
{
    *out << entry.toString().toStdString();
}

namespace {

using Entry = MainWindowViewModel::HistoryEntry;

class MainWindowViewModelTest : public ::testing::Test {
protected:
    test::MainWindowWorld world;
    std::unique_ptr<MainWindowViewModel> model = world.make();
};

TEST_F(MainWindowViewModelTest, StartsOnTheHomePageWithNoHistory)
{
    EXPECT_EQ(model->current(), &world.home);
    EXPECT_EQ(model->currentKey(), QStringLiteral("home"));
    EXPECT_EQ(world.storedPages, QStringList { QStringLiteral("home") });
    EXPECT_TRUE(model->BackHistory().empty());
    EXPECT_TRUE(model->ForwardHistory().empty());
    EXPECT_FALSE(model->goBackCommand()->canExecute());
    EXPECT_FALSE(model->goForwardCommand()->canExecute());
    EXPECT_TRUE(model->endPauseCommand()->canExecute());
    EXPECT_EQ(world.home.shown, 0) << "no window is on screen yet";
}

TEST_F(MainWindowViewModelTest, EveryKeyShowsItsPageUnderItsFinalKey)
{
    struct Case {
        const char* key;
        ViewModelBase* page;
        const char* finalKey;
        const char* select; // the page's select step, if any
    };
    const Case cases[] = {
        { "recipes", &world.recipes, "recipes", nullptr }, { "usage", &world.usage, "usage", nullptr },
        { "rules", &world.rules, "rules", nullptr }, { "history", &world.history, "history", nullptr },
        { "continuous", &world.continuousUse, "continuous", nullptr },
        { "dailylimit", &world.continuousUse, "continuous", "ContinuousUse:daily" },
        { "sessionlimit", &world.continuousUse, "continuous", "ContinuousUse:session" },
        { "exclusions", &world.exclusions, "exclusions", nullptr },
        { "todos", &world.reminders, "todos", "Reminders:todos" },
        { "goals", &world.reminders, "goals", "Reminders:goals" },
        { "quotes", &world.reminders, "quotes", "Reminders:quotes" },
        { "images", &world.reminders, "images", "Reminders:images" }, { "alarms", &world.alarms, "alarms", nullptr },
        { "manualblock", &world.manualBlock, "manualblock", nullptr },
        { "blockscreen", &world.blockScreen, "blockscreen", nullptr },
        { "settings", &world.settings, "settings", nullptr }, { "home", &world.home, "home", nullptr },
        { "nonsense", &world.usage, "usage", nullptr }, { "", &world.usage, "usage", nullptr },
        { "Home", &world.usage, "usage", nullptr }, // keys are case-sensitive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        model->Navigate(QStringLiteral("home"));
        world.selects.clear();
        world.storedPages.clear();
        QSignalSpy selected(model.get(), &MainWindowViewModel::pageSelectRequested);

        model->Navigate(QString::fromLatin1(c.key));

        EXPECT_EQ(model->current(), c.page);
        EXPECT_EQ(model->currentKey(), QLatin1String(c.finalKey));
        EXPECT_EQ(world.storedPages, QStringList { QLatin1String(c.finalKey) });
        ASSERT_EQ(selected.count(), 1);
        EXPECT_EQ(selected.at(0).at(0).toString(), QLatin1String(c.finalKey));
        EXPECT_EQ(world.selects, c.select ? QStringList { QLatin1String(c.select) } : QStringList {});
    }
}

TEST_F(MainWindowViewModelTest, TheCurrentPageAgainIsShownAgainButNotRecorded)
{
    model->SetOnScreen(true);
    model->Navigate(QStringLiteral("alarms"));
    const int shown = world.alarms.shown;
    const auto back = model->BackHistory();
    world.storedPages.clear();
    QSignalSpy current(model.get(), &MainWindowViewModel::currentChanged);
    QSignalSpy selected(model.get(), &MainWindowViewModel::pageSelectRequested);

    model->Navigate(QStringLiteral("alarms"));

    EXPECT_EQ(current.count(), 0);
    EXPECT_EQ(model->BackHistory(), back);
    EXPECT_EQ(world.storedPages, QStringList { QStringLiteral("alarms") });
    EXPECT_EQ(world.alarms.shown, shown + 1);
    EXPECT_EQ(selected.count(), 1);
}

TEST_F(MainWindowViewModelTest, AnotherTabOfTheSamePageIsRecorded)
{
    model->Navigate(QStringLiteral("todos"));
    world.reminders.setScrollOffset(40);
    QSignalSpy current(model.get(), &MainWindowViewModel::currentChanged);

    model->Navigate(QStringLiteral("goals"));

    EXPECT_EQ(current.count(), 0);
    EXPECT_EQ(model->current(), &world.reminders);
    ASSERT_FALSE(model->BackHistory().empty());
    EXPECT_EQ(model->BackHistory().back(), (Entry { QStringLiteral("todos"), std::nullopt, 40 }));
}

TEST_F(MainWindowViewModelTest, BackAndForwardRestoreThePlaceAndItsScrollOffset)
{
    model->Navigate(QStringLiteral("history"));
    world.history.setScrollOffset(300);
    model->Navigate(QStringLiteral("alarms"));
    world.alarms.setScrollOffset(75);
    world.history.setScrollOffset(0); // the page's view scrolled elsewhere since
    ASSERT_EQ(model->BackHistory().size(), 2u);

    QSignalSpy restored(model.get(), &MainWindowViewModel::scrollRestored);
    model->GoBack();
    EXPECT_EQ(model->current(), &world.history);
    EXPECT_EQ(world.history.scrollOffset(), 300);
    EXPECT_EQ(restored.count(), 1);
    EXPECT_TRUE(model->CanGoForward());
    EXPECT_EQ(model->ForwardHistory().back(), (Entry { QStringLiteral("alarms"), std::nullopt, 75 }));

    world.alarms.setScrollOffset(0);
    model->GoForward();
    EXPECT_EQ(model->current(), &world.alarms);
    EXPECT_EQ(world.alarms.scrollOffset(), 75);
    EXPECT_FALSE(model->CanGoForward());

    model->GoBack();
    model->GoBack();
    EXPECT_EQ(model->current(), &world.home);
    EXPECT_FALSE(model->CanGoBack());
    EXPECT_EQ(model->ForwardHistory().size(), 2u);
    // An empty back stack: nothing happens.
    world.storedPages.clear();
    model->GoBack();
    EXPECT_EQ(model->current(), &world.home);
    EXPECT_TRUE(world.storedPages.isEmpty());
    EXPECT_EQ(model->ForwardHistory().size(), 2u);
}

TEST_F(MainWindowViewModelTest, TheHistoryIsUnboundedAndANewPlaceEmptiesTheForwardStack)
{
    for (int i = 0; i < 500; ++i) {
        model->Navigate(i % 2 == 0 ? QStringLiteral("alarms") : QStringLiteral("history"));
    }
    EXPECT_EQ(model->BackHistory().size(), 500u);
    for (int i = 0; i < 3; ++i) {
        model->GoBack();
    }
    EXPECT_EQ(model->ForwardHistory().size(), 3u);
    EXPECT_EQ(model->BackHistory().size(), 497u);

    model->Navigate(QStringLiteral("settings"));
    EXPECT_TRUE(model->ForwardHistory().empty());
    EXPECT_EQ(model->BackHistory().size(), 498u);
}

TEST_F(MainWindowViewModelTest, HistoryCommandsAnnounceBackThenForward)
{
    QStringList order;
    QObject::connect(model->goBackCommand(), &ICommand::canExecuteChanged, [&] { order << QStringLiteral("back"); });
    QObject::connect(
        model->goForwardCommand(), &ICommand::canExecuteChanged, [&] { order << QStringLiteral("forward"); });
    QSignalSpy history(model.get(), &MainWindowViewModel::historyChanged);
    EXPECT_EQ(model->goBackCommand(), model->goBackCommand()) << "made once, then kept";

    model->Navigate(QStringLiteral("alarms"));
    EXPECT_EQ(order, (QStringList { QStringLiteral("back"), QStringLiteral("forward") }));
    EXPECT_EQ(history.count(), 1);
    EXPECT_TRUE(model->goBackCommand()->canExecute());

    model->goBackCommand()->execute();
    EXPECT_EQ(model->current(), &world.home);
    EXPECT_TRUE(model->goForwardCommand()->canExecute());
    EXPECT_FALSE(model->goBackCommand()->canExecute());
}

TEST_F(MainWindowViewModelTest, BackFromARuleOpenedInTheListReturnsToTheListAtItsOffset)
{
    model->Navigate(QStringLiteral("rules"));
    world.rules.setScrollOffset(220);
    world.rules.OpenFromList(7);
    ASSERT_FALSE(model->BackHistory().empty());
    EXPECT_EQ(model->BackHistory().back(), (Entry { QStringLiteral("rules"), std::nullopt, 220 }));
    world.rules.editor()->setScrollOffset(90);
    world.rules.setScrollOffset(0);

    model->GoBack();
    EXPECT_FALSE(world.rules.IsEditorOpen());
    EXPECT_EQ(model->current(), &world.rules);
    EXPECT_EQ(world.rules.scrollOffset(), 220);
    EXPECT_EQ(model->ForwardHistory().back(), (Entry { QStringLiteral("rules"), 7, 90 }));

    model->GoForward();
    ASSERT_TRUE(world.rules.IsEditorOpen());
    EXPECT_EQ(world.rules.EditingRuleId(), 7);
    EXPECT_EQ(world.rules.editor()->scrollOffset(), 90) << "the fresh editor gets the recorded offset";
    EXPECT_EQ(model->BackHistory().back(), (Entry { QStringLiteral("rules"), std::nullopt, 220 }));
    EXPECT_TRUE(model->ForwardHistory().empty());
}

TEST_F(MainWindowViewModelTest, AppsAndWebsitesFromTheEditorClosesItAndBackReopensTheRule)
{
    model->Navigate(QStringLiteral("rules"));
    world.rules.OpenFromList(8);
    world.rules.editor()->setScrollOffset(35);
    const int reloads = world.rules.reloads;
    world.storedPages.clear();
    QSignalSpy selected(model.get(), &MainWindowViewModel::pageSelectRequested);

    model->onNavClick(QStringLiteral("rules"));

    EXPECT_FALSE(world.rules.IsEditorOpen());
    EXPECT_EQ(world.rules.reloads, reloads + 1);
    EXPECT_EQ(model->BackHistory().back(), (Entry { QStringLiteral("rules"), 8, 35 }));
    EXPECT_TRUE(world.storedPages.isEmpty()) << "the page itself did not change";
    EXPECT_EQ(selected.count(), 0);

    model->GoBack();
    ASSERT_TRUE(world.rules.IsEditorOpen());
    EXPECT_EQ(world.rules.EditingRuleId(), 8);
    EXPECT_EQ(world.rules.editor()->scrollOffset(), 35);
}

TEST_F(MainWindowViewModelTest, ClicksOnOtherItemsOrWithoutAnEditorDoNothing)
{
    model->Navigate(QStringLiteral("rules"));
    const auto back = model->BackHistory();
    const int reloads = world.rules.reloads;
    model->onNavClick(QStringLiteral("rules"));
    world.rules.OpenFromList(7);
    model->onNavClick(QStringLiteral("alarms"));
    EXPECT_TRUE(world.rules.IsEditorOpen());
    EXPECT_EQ(world.rules.reloads, reloads);
    EXPECT_EQ(model->BackHistory().size(), back.size() + 1) << "only the editor's opening";
}

TEST_F(MainWindowViewModelTest, ComingToTheRulesPageFromElsewhereShowsTheList)
{
    model->Navigate(QStringLiteral("rules"));
    world.rules.OpenFromList(7);
    model->Navigate(QStringLiteral("alarms"));
    EXPECT_TRUE(world.rules.IsEditorOpen()) << "leaving keeps the editor";
    const int reloads = world.rules.reloads;

    model->Navigate(QStringLiteral("rules"));
    EXPECT_FALSE(world.rules.IsEditorOpen());
    EXPECT_EQ(world.rules.reloads, reloads + 1);
    EXPECT_EQ(model->current(), &world.rules);
}

TEST_F(MainWindowViewModelTest, MessagesNavigateOpenRulesAndReadThePause)
{
    model->Navigate(QStringLiteral("history"));
    world.history.setScrollOffset(60);

    world.messenger.Send(OpenRuleMessage { 7 });
    EXPECT_EQ(model->current(), &world.rules);
    EXPECT_EQ(world.rules.EditingRuleId(), 7);
    ASSERT_FALSE(model->BackHistory().empty());
    EXPECT_EQ(model->BackHistory().back(), (Entry { QStringLiteral("history"), std::nullopt, 60 }))
        << "the editor's own opening is not recorded as well";
    const std::size_t depth = model->BackHistory().size();

    world.messenger.Send(NavigateMessage { QStringLiteral("sessionlimit") });
    EXPECT_EQ(model->current(), &world.continuousUse);
    EXPECT_EQ(world.selects, QStringList { QStringLiteral("ContinuousUse:session") });
    EXPECT_EQ(model->BackHistory().back(), (Entry { QStringLiteral("rules"), 7, 0 }));
    EXPECT_EQ(model->BackHistory().size(), depth + 1);

    model->GoBack();
    model->GoBack();
    EXPECT_EQ(model->current(), &world.history);
    EXPECT_EQ(world.history.scrollOffset(), 60);

    QSignalSpy paused(model.get(), &MainWindowViewModel::isPausedChanged);
    world.pausedUntil = QDateTime::currentDateTimeUtc().addSecs(600);
    world.messenger.Send(StatsChangedMessage {});
    EXPECT_TRUE(model->isPaused());
    world.messenger.Send(StatsChangedMessage {});
    EXPECT_EQ(paused.count(), 1) << "an unchanged value raises nothing";
}

TEST_F(MainWindowViewModelTest, ARuleThatNoLongerExistsShowsTheList)
{
    model->Navigate(QStringLiteral("home"));
    world.messenger.Send(OpenRuleMessage { 99 });
    EXPECT_EQ(model->current(), &world.rules);
    EXPECT_FALSE(world.rules.IsEditorOpen());
    EXPECT_EQ(model->BackHistory().back().Page, QStringLiteral("home"));
}

TEST_F(MainWindowViewModelTest, PagesAreUpdatedOnlyWhileAWindowIsOnScreen)
{
    // A message while no window shows changes the page without telling it.
    world.messenger.Send(NavigateMessage { QStringLiteral("alarms") });
    EXPECT_EQ(world.alarms.shown, 0);
    world.clock.Tick();
    EXPECT_EQ(world.alarms.seconds, 0);

    model->SetOnScreen(true);
    EXPECT_EQ(world.alarms.shown, 1);
    EXPECT_TRUE(world.clock.running);
    world.clock.Tick();
    world.clock.Tick();
    EXPECT_EQ(world.alarms.seconds, 2);
    EXPECT_EQ(world.home.seconds, 0) << "only the current page";

    model->SetOnScreen(true);
    EXPECT_EQ(world.alarms.shown, 1) << "an unchanged state does nothing";

    model->Navigate(QStringLiteral("history"));
    EXPECT_EQ(world.history.shown, 1);

    // Minimised: the clock stops; restored: the page is shown again and the clock restarts.
    model->SetOnScreen(false);
    EXPECT_FALSE(world.clock.running);
    model->Navigate(QStringLiteral("alarms"));
    EXPECT_EQ(world.alarms.shown, 1);
    model->SetOnScreen(true);
    EXPECT_EQ(world.alarms.shown, 2);
    EXPECT_TRUE(world.clock.running);

    // The manual-block page is not live: showing it tells it nothing.
    model->Navigate(QStringLiteral("manualblock"));
    world.clock.Tick();
    EXPECT_EQ(world.alarms.seconds, 2);
}

TEST_F(MainWindowViewModelTest, ThePauseFollowsTheGuardAndEndsOnRequest)
{
    world.pausedUntil = QDateTime::currentDateTimeUtc().addSecs(600);
    model->SetOnScreen(true);
    EXPECT_TRUE(model->isPaused()) << "read when a page is shown";

    world.pausedUntil.reset();
    world.clock.Tick();
    EXPECT_FALSE(model->isPaused()) << "read every second";

    world.pausedUntil = QDateTime::currentDateTimeUtc().addSecs(600);
    world.clock.Tick();
    model->endPauseCommand()->execute();
    EXPECT_EQ(world.pauseEnds, 1);
    EXPECT_FALSE(model->isPaused());
}

TEST_F(MainWindowViewModelTest, KeyPressesOtherThanLoneModifiersGoToTheShortcut)
{
    struct Sink : QObject {
        std::vector<ManualBlockShortcutMessage> got;
    } sink;
    world.messenger.Register<ManualBlockShortcutMessage>(
        &sink, [](Sink* s, const ManualBlockShortcutMessage& m) { s->got.push_back(m); });
    struct Case {
        int key;
        Qt::KeyboardModifiers held;
        bool sent;
        Qt::KeyboardModifiers sentModifiers;
    };
    const Case cases[] = {
        { Qt::Key_Control, Qt::ControlModifier, false, {} },
        { Qt::Key_Shift, Qt::ShiftModifier, false, {} },
        { Qt::Key_Alt, Qt::AltModifier, false, {} },
        { Qt::Key_AltGr, {}, false, {} },
        { Qt::Key_Meta, Qt::MetaModifier, false, {} },
        { Qt::Key_Super_L, {}, false, {} },
        { Qt::Key_Super_R, {}, false, {} },
        { Qt::Key_B, Qt::ControlModifier, true, Qt::ControlModifier },
        { Qt::Key_F9, Qt::ShiftModifier | Qt::AltModifier, true, Qt::ShiftModifier | Qt::AltModifier },
        { Qt::Key_5, Qt::KeypadModifier | Qt::ControlModifier, true, Qt::ControlModifier },
        { Qt::Key_Escape, {}, true, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        sink.got.clear();
        model->keyPressed(c.key, static_cast<int>(c.held));
        if (!c.sent) {
            EXPECT_TRUE(sink.got.empty());
            continue;
        }
        ASSERT_EQ(sink.got.size(), 1u);
        EXPECT_EQ(sink.got[0], (ManualBlockShortcutMessage { static_cast<Qt::Key>(c.key), c.sentModifiers }));
    }
}

TEST_F(MainWindowViewModelTest, FailuresAreLoggedAndTheWindowKeepsWorking)
{
    test::LogCapture log;

    // A failed store of the never-read last page does not stop the navigation.
    world.failStoring = true;
    model->Navigate(QStringLiteral("alarms"));
    EXPECT_EQ(model->current(), &world.alarms);
    EXPECT_EQ(model->BackHistory().size(), 1u);
    world.failStoring = false;

    // A page that fails its once-a-second update.
    model->SetOnScreen(true);
    world.alarms.failSecond = true;
    world.clock.Tick();

    // The smoke run's injected failure on choosing "Goals".
    qputenv("QNTV_SMOKE", "1");
    model->selectFromNavigation(QStringLiteral("goals"));
    qunsetenv("QNTV_SMOKE");
    EXPECT_EQ(model->current(), &world.alarms);
    model->selectFromNavigation(QStringLiteral("goals"));
    EXPECT_EQ(model->current(), &world.reminders);

    const QStringList errors = log.errors();
    ASSERT_EQ(errors.size(), 3) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("storing the last page failed: "))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("database is locked")));
    EXPECT_TRUE(errors[1].startsWith(QStringLiteral("error on the UI thread, app kept running: ")));
    EXPECT_TRUE(errors[1].contains(QStringLiteral("page update broke")));
    EXPECT_TRUE(errors[2].startsWith(QStringLiteral("error on the UI thread, app kept running: ")));
    EXPECT_TRUE(errors[2].contains(QStringLiteral("SMOKE click")));
}

TEST(MainWindowWithoutPages, ShowsNothingAndNavigatesNowhereWithoutFailing)
{
    test::FakeLiveClock clock;
    Messenger messenger;
    NavigationPages pages;
    MainWindowViewModel model(pages, {}, clock, messenger);
    EXPECT_EQ(model.current(), nullptr);
    EXPECT_EQ(model.currentKey(), QStringLiteral("home"));
    EXPECT_EQ(model.navigationItems()->rowCount(), 0);

    model.SetOnScreen(true);
    messenger.Send(NavigateMessage { QStringLiteral("alarms") });
    messenger.Send(OpenRuleMessage { 4 });
    clock.Tick();
    EXPECT_EQ(model.current(), nullptr);
    EXPECT_EQ(model.currentKey(), QStringLiteral("rules"));
    model.GoBack();
    EXPECT_EQ(model.currentKey(), QStringLiteral("alarms"));
    model.EndPause();
    EXPECT_FALSE(model.isPaused());
}

} // namespace
} // namespace qv

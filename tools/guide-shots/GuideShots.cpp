// Pictures the program's own pages for the guided tour: fills a private data folder with a month of
// made-up use, rules, time limits, alarms, past alerts, a picture folder, to-dos, goals, quotes and
// settings, then starts the real program offscreen on it (so every page reads the data as it loads), and
// saves the main window on each page the tour shows, a full-screen warning, a block screen and a toast
// into the guide's asset folder (or the folder given as the first argument).
//
// The main window is pictured at 1118 × 801 at a scale of 1.75, so each picture is 1956 × 1401 pixels:
// the size the tour's camera rectangles are measured on. Run it from an optimised build:
//
//     cmake --build build/rel --target guide_shots && build/rel/tools/guide-shots/guide_shots
//
// A page the program does not have is skipped and its old picture, if any, is kept.

#include "hosting/App.h"
#include "hosting/ServiceContainer.h"
#include "hosting/ServiceContainerBuilt.h"
#include "services/GuardPromptSetup.h"
#include "storage/ActivityEventStore.h"
#include "storage/AlertStore.h"
#include "storage/AppDatabase.h"
#include "storage/AppFolders.h"
#include "storage/FocusContent.h"
#include "storage/GuardStore.h"
#include "storage/JsonSetting.h"
#include "storage/ManualBlockConfig.h"
#include "storage/SettingKeys.h"
#include "theme/Theme.h"
#include "viewmodels/MainWindowViewModel.h"
#include "viewmodels/NavigationItems.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace qv;

namespace {

constexpr double kScale = 1.75;
constexpr int kWidth = 1956;
constexpr int kHeight = 1401;
const QSize kWindow(1118, 801);

void Settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool Save(QImage picture, const QDir& out, const QString& name, bool exactSize)
{
    if (exactSize && picture.size() != QSize(kWidth, kHeight)) {
        picture = picture.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QString path = out.filePath(name);
    const bool saved = name.endsWith(QLatin1String(".png")) ? picture.save(path, "PNG") : picture.save(path, "JPG", 84);
    std::printf(
        "%s %s (%dx%d)\n", saved ? "made" : "could not write", qPrintable(name), picture.width(), picture.height());
    return saved;
}

// A month of use: work apps in the day, sites and games in the evening, the same for every run.
void AddUse(ActivityEventStore& events)
{
    struct Pick {
        const char* app;
        const char* title;
    };
    static const Pick kDay[] = { { "code", "main.cpp - Visual Studio Code" }, { "slack", "Slack" },
        { "firefox.exe", "GitHub - Mozilla Firefox" }, { "thunderbird", "Inbox - Thunderbird" },
        { "firefox.exe", "Stack Overflow - Mozilla Firefox" } };
    static const Pick kEvening[]
        = { { "firefox.exe", "YouTube - Mozilla Firefox" }, { "firefox.exe", "Reddit - Mozilla Firefox" },
              { "steam", "Steam" }, { "spotify", "Spotify" }, { "firefox.exe", "Instagram - Mozilla Firefox" } };
    QRandomGenerator random(20261217);
    const QDate today = QDate::currentDate();
    for (int back = 30; back >= 0; --back) {
        const QDate day = today.addDays(-back);
        const bool weekend = day.dayOfWeek() >= 6;
        // Today's use runs from the start of the usage day until a few minutes ago.
        QTime at = back == 0 ? QTime(5, 10) : QTime(weekend ? 10 : 8, static_cast<int>(random.bounded(40)));
        const QTime stop = back == 0 ? QTime::currentTime().addSecs(-600) : QTime(23, 0);
        while (at < stop && at >= QTime(5, 0)) {
            const bool evening = weekend || at.hour() >= 18;
            const Pick& pick = evening ? kEvening[random.bounded(5)] : kDay[random.bounded(5)];
            const int seconds = 300 + static_cast<int>(random.bounded(2700));
            ActivityEvent event { .StartTs = QDateTime(day, at).toSecsSinceEpoch(),
                .DurationSec = seconds,
                .App = QString::fromLatin1(pick.app),
                .Title = QString::fromLatin1(pick.title) };
            const std::int64_t id = events.Open(event);
            events.Close(id, seconds);
            const QTime next = at.addSecs(seconds + 60 + static_cast<int>(random.bounded(evening ? 900 : 2400)));
            if (next < at) {
                break; // past midnight
            }
            at = next;
        }
    }
}

// Three rules; the starter rule "Social media" is filled in and switched on rather than doubled.
void AddRules(GuardStore& guards)
{
    struct Rule {
        const char* name;
        std::initializer_list<const char*> sites;
        int warnMin;
        int blockMin;
    };
    const Rule rules[] = { { "Social media", { "instagram.com", "reddit.com", "x.com" }, 20, 30 },
        { "Videos", { "youtube.com", "twitch.tv" }, 45, 60 }, { "Games", {}, 60, 90 } };
    const QList<GuardGroup> stored = guards.GetGroups();
    for (const Rule& r : rules) {
        GuardGroup rule;
        rule.Name = QString::fromLatin1(r.name);
        for (const GuardGroup& existing : stored) {
            if (existing.Name == rule.Name) {
                rule = existing;
            }
        }
        rule.Enabled = true;
        rule.Members.clear();
        for (const char* site : r.sites) {
            rule.Members.append(GuardMember { .MatchType = MatchType::Website, .Pattern = QString::fromLatin1(site) });
        }
        if (r.sites.size() == 0) {
            rule.Members.append(GuardMember { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("steam") });
        }
        rule.Config.WarnEnabled = true;
        rule.Config.SetWarnAfterMin(r.warnMin);
        rule.Config.RestrictEnabled = true;
        rule.Config.RestrictAfterMinutes = r.blockMin;
        guards.SaveGroup(rule);
    }
}

// Two alarms, both time limits, a picture folder for the block screen, the manual block and the general
// settings.
void AddSettings(AppDatabase& db, const QString& pictureFolder)
{
    AlarmConfig bedtime;
    bedtime.Time = QTime(22, 30);
    bedtime.Message = QStringLiteral("Time for bed");
    bedtime.Repeat = true;
    bedtime.Days
        = { DayOfWeek::Sunday, DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Thursday };
    bedtime.SetIsRestrict(true);
    AlarmConfig lunch;
    lunch.Time = QTime(12, 30);
    lunch.EndTime = QTime(13, 15);
    lunch.Message = QStringLiteral("Lunch away from the screen");
    lunch.Repeat = true;
    lunch.Days
        = { DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Thursday, DayOfWeek::Friday };
    lunch.SetIsRestrict(false);
    AlarmList alarms;
    alarms.Alarms = { bedtime, lunch };
    db.SetSetting(SettingKeys::Alarms, JsonSetting::Write(alarms));

    DailyUsageTargetConfig daily = DailyUsageTargetConfig::FromJson(db.GetSetting(SettingKeys::DailyUsageTarget));
    daily.Enabled = true;
    db.SetSetting(SettingKeys::DailyUsageTarget, daily.ToJson());
    ContinuousUseConfig session
        = JsonSetting::Read<ContinuousUseConfig>(db.GetSetting(SettingKeys::ContinuousUseConfig));
    session.Nudge.Enabled = true;
    session.FullScreen.Enabled = true;
    db.SetSetting(SettingKeys::ContinuousUseConfig, JsonSetting::Write(session));

    BlockScreenConfig look;
    look.UseBuiltInImages = false;
    look.ImageFolder = pictureFolder;
    look.ImageFolders = { pictureFolder };
    db.SetSetting(SettingKeys::BlockScreenConfig, JsonSetting::Write(look));

    ManualBlockConfig manual;
    manual.BlockMinutes = 25;
    manual.SentenceEnabled = true;
    manual.KeyboardShortcut = QStringLiteral("Ctrl+Shift+B");
    db.SetSetting(SettingKeys::ManualBlockConfig, JsonSetting::Write(manual));

    db.SetSetting(SettingKeys::EmergencyBypass, QStringLiteral("1"));
    db.SetSetting(SettingKeys::EmergencyBypassMax, QStringLiteral("2"));
    db.SetSetting(SettingKeys::PauseLengthMin, QStringLiteral("15"));
}

void AddAlerts(AlertStore& alerts)
{
    const QDate today = QDate::currentDate();
    const auto add = [&](int back, QTime at, AlertKind kind, const char* source, const char* message) {
        const QDate day = today.addDays(-back);
        alerts.Add({ QDateTime(day, at), day, kind, QString::fromLatin1(source), QString::fromLatin1(message) });
    };
    add(0, QTime::currentTime().addSecs(-1800), AlertKind::Warning, "Social media",
        "10 minutes left of Social media today.");
    add(1, QTime(21, 40), AlertKind::Block, "Videos", "Videos is done for today.");
    add(1, QTime(20, 5), AlertKind::Warning, "Session limit", "Time for a break soon.");
    add(2, QTime(22, 30), AlertKind::Block, "Alarm", "Time for bed");
    add(3, QTime(19, 15), AlertKind::Pause, "All rules", "");
    add(4, QTime(16, 50), AlertKind::Block, "Social media", "Social media is done for today.");
}

// What the block screen shows beside its picture.
void AddFocusLists(FocusContent& focus)
{
    focus.SaveReminders({ QStringLiteral("Finish the book before the holidays"),
        QStringLiteral("Be outside for an hour every day"), QStringLiteral("Sleep before midnight") });
    focus.SaveTodos({ TodoItem { .Text = QStringLiteral("Call grandma") },
        TodoItem { .Text = QStringLiteral("Go for a run") }, TodoItem { .Text = QStringLiteral("Water the plants") } });
    focus.SaveQuotes({ QStringLiteral("The best time to plant a tree was twenty years ago. The second best is now."),
        QStringLiteral("You will never find time for anything. You must make it."),
        QStringLiteral("What you do every day matters more than what you do once in a while.") });
}

// A folder of a few of the built-in outdoor pictures, as a user's own picture folder.
QString MakePictureFolder(const QString& under)
{
    const QString folder = QDir(under).filePath(QStringLiteral("Pictures/Outdoors"));
    QDir().mkpath(folder);
    const QDir outdoors(QStringLiteral(QV_OUTDOOR_ASSETS));
    const QStringList files = outdoors.entryList({ QStringLiteral("*.webp") }, QDir::Files, QDir::Name);
    for (const QString& file : files.mid(0, 6)) {
        QFile::copy(outdoors.filePath(file), QDir(folder).filePath(file));
    }
    return folder;
}

// Writes every piece of demo data into the database the program is about to open.
void AddDemoData(const QString& pictureFolder)
{
    AppDatabase db;
    db.Initialize();
    ActivityEventStore events(db);
    GuardStore guards(db);
    AlertStore alerts(db);
    FocusContent focus(db);
    AddUse(events);
    AddRules(guards);
    AddSettings(db, pictureFolder);
    AddAlerts(alerts);
    AddFocusLists(focus);
}

// The newest shown window besides the main one; with `promptsOnly`, toasts and mirrors (which never
// take the focus) are passed over, so a demo alarm ringing meanwhile cannot stand in for a prompt.
QQuickWindow* NewestWindowOtherThan(QQuickWindow* main, bool promptsOnly = false)
{
    QQuickWindow* found = nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (quick != nullptr && quick != main && quick->isVisible()
            && !(promptsOnly && quick->flags().testFlag(Qt::WindowDoesNotAcceptFocus))) {
            found = quick;
        }
    }
    return found;
}

// The prompt window pictured at the main window's size, or a null picture when it did not open.
QImage PicturePrompt(ServiceContainer& c, QQuickWindow* main, const GuardPromptSetup& setup)
{
    auto prompt = c.Services->MakePrompt(setup, [](PromptAnswer) {});
    if (!c.Services->Prompts->ShowPrompt(prompt)) {
        return {};
    }
    Settle(300);
    QQuickWindow* window = NewestWindowOtherThan(main, true);
    if (window == nullptr) {
        return {};
    }
    window->setGeometry(QRect(QPoint(0, 0), kWindow));
    Settle(500);
    QImage picture = window->grabWindow();
    window->close();
    Settle(200);
    if (picture.size() != QSize(kWidth, kHeight)) {
        picture = picture.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return picture;
}

// The toast's card alone: the window's unpainted margin (pure black in an offscreen picture) becomes
// transparent and is cut away, so the card shows over whatever the stage draws beneath it.
QImage CardOnly(const QImage& window)
{
    QImage card = window.convertToFormat(QImage::Format_ARGB32);
    QRect used;
    for (int y = 0; y < card.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(card.scanLine(y));
        for (int x = 0; x < card.width(); ++x) {
            if ((line[x] & 0x00FFFFFF) == 0) {
                line[x] = 0;
            } else {
                used |= QRect(x, y, 1, 1);
            }
        }
    }
    return card.copy(used);
}

// A full-screen warning coming up over a page: the page dimmed above, the warning's top half (its
// headline, countdown and the start of its picture) in the band the tour's camera moves onto.
QImage WarningOverPage(const QImage& page, const QImage& warning)
{
    QImage canvas = page.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&canvas);
    painter.fillRect(canvas.rect(), QColor(0, 0, 0, 150));
    const int top = kHeight / 2 - 20;
    painter.drawImage(QPoint(0, top), warning, QRect(0, 0, kWidth, kHeight - top));
    painter.setPen(QPen(QColor(0xE3, 0xA8, 0x57), 3));
    painter.drawLine(0, top, kWidth, top);
    return canvas;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QV_GUIDE_ASSETS));
    if (!out.exists()) {
        std::fprintf(stderr, "no folder %s\n", qPrintable(out.path()));
        return 1;
    }
    // Everything the program keeps goes into a private folder that goes with the run.
    QTemporaryDir root;
    for (const char* folder : { "program", "roaming", "temp", "config", "runtime", "home" }) {
        QDir(root.path()).mkpath(QString::fromLatin1(folder));
    }
    const auto path = [&](const char* folder) { return QDir(root.path()).filePath(QString::fromLatin1(folder)); };
    QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    AppFolders::SetRootsForTesting({ path("program"), path("roaming"), path("temp") });
    qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", path("runtime").toUtf8());

    AddDemoData(MakePictureFolder(path("home")));

    CommandLineOptions options;
    options.Minimized = true;
    App app(options);
    app.Start();
    ServiceContainer& c = app.Services();
    Theme::instance()->setRequestedVariant(Theme::Dark);

    app.ShowMainWindow();
    QQuickWindow* window = app.MainWindow();
    window->resize(kWindow);
    Settle(500);
    MainWindowViewModel& model = c.MainWindow();
    const struct {
        const char* key;
        const char* file;
    } pages[] = { { "usage", "usage.jpg" }, { "history", "history.jpg" }, { "continuous", "continuous.jpg" },
        { "recipes", "recipes.jpg" }, { "rules", "rules.jpg" }, { "alarms", "alarms.jpg" },
        { "manualblock", "manualblock.jpg" }, { "goals", "goals.jpg" }, { "images", "images.jpg" },
        { "exclusions", "exclusions.jpg" }, { "settings", "settings.jpg" } };
    int failed = 0;
    QImage rulesPage;
    for (const auto& page : pages) {
        const QString key = QString::fromLatin1(page.key);
        model.navigate(key);
        Settle(600);
        if (model.current() == nullptr) {
            std::printf("skipped %s: the program has no page \"%s\" yet\n", page.file, page.key);
            continue;
        }
        const QImage picture = window->grabWindow();
        if (key == QLatin1String("rules")) {
            rulesPage = picture.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        failed += Save(picture, out, QString::fromLatin1(page.file), true) ? 0 : 1;
    }

    GuardPromptSetup warning { .GroupId = GuardPromptSetup::kFirstAlertPageId,
        .Reason = QStringLiteral("10 minutes left of Social media"),
        .StaySec = 15,
        .ClosesItself = true,
        .ReasonDetail = QStringLiteral("You used 20 min of Social media today") };
    const QImage warningScreen = PicturePrompt(c, window, warning);
    if (warningScreen.isNull() || rulesPage.isNull()) {
        std::printf("skipped limit.jpg: no warning or no rules page\n");
        ++failed;
    } else {
        failed += Save(WarningOverPage(rulesPage, warningScreen), out, QStringLiteral("limit.jpg"), true) ? 0 : 1;
    }
    GuardPromptSetup block { .GroupId = GuardPromptSetup::kFirstAlertPageId - 1,
        .Reason = QStringLiteral("Social media is done for today"),
        .StaySec = 30,
        .ReasonDetail = QStringLiteral("You used 30 min of Social media today"),
        .ShakeAllowed = true };
    const QImage blockScreen = PicturePrompt(c, window, block);
    if (blockScreen.isNull()) {
        std::printf("skipped pause.jpg: no block screen\n");
        ++failed;
    } else {
        failed += Save(blockScreen, out, QStringLiteral("pause.jpg"), true) ? 0 : 1;
    }

    c.Toasts().Show(QStringLiteral("5 minutes left"), QStringLiteral("Social media"),
        QStringLiteral("Wrap up: Social media is blocked in 5 minutes."));
    Settle(500);
    if (QQuickWindow* toast = NewestWindowOtherThan(window)) {
        failed += Save(CardOnly(toast->grabWindow()), out, QStringLiteral("nudge.png"), false) ? 0 : 1;
    } else {
        std::printf("skipped nudge.png: no toast window\n");
    }

    app.Exit();
    AppFolders::ClearRootsForTesting();
    return failed == 0 ? 0 : 1;
}

#include "App.h"

#include "AuditRunner.h"
#include "CompositionRoot.h"
#include "DataWriteProblem.h"
#include "ServiceContainerBuilt.h"
#include "UiLoader.h"
#include "common/Boundary.h"
#include "common/ExceptionText.h"
#include "common/Log.h"
#include "common/TimeProviderExtensions.h"
#include "linux/X11Focus.h"
#include "reporting/Format.h"
#include "services/LastResort.h"
#include "storage/AppDatabase.h"
#include "storage/AppFolders.h"
#include "storage/SettingKeys.h"
#include "storage/SqliteConnectionFactory.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QQuickWindow>
#include <QSvgRenderer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <malloc.h>
#include <stdexcept>

namespace qv {

namespace {

QIcon ProgramIcon()
{
    QSvgRenderer renderer(QStringLiteral(":/Quintavel/assets/icon.svg"));
    QIcon icon;
    // Tray icons are drawn at 16 to 32 pixels, twice that on high-density screens; larger pictures
    // would only sit in memory for the whole run.
    for (const int size : { 16, 22, 24, 32, 48, 64 }) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The speed in its shortest decimal form: 4 gives "4", 0.5 gives "0.5".
QString ShortestNumber(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

App::App(CommandLineOptions options, std::optional<DataMoveOutcome> dataMove, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_dataMove(dataMove)
{
}

App::~App()
{
    try {
        Exit();
    } catch (...) {
        Log::Error(QStringLiteral("exit failed"), std::current_exception());
    }
}

QString App::StartupLog(const CommandLineOptions& options)
{
    if (options.Simulate) {
        return QStringLiteral("started (simulation ×") + ShortestNumber(options.Speed) + QLatin1Char(')');
    }
    if (options.Replay) {
        return QStringLiteral("started (replaying ") + *options.Replay + QLatin1Char(')');
    }
    return QStringLiteral("started");
}

QString App::TrayPauseHeader(bool paused, bool canPause, int minutes)
{
    if (paused) {
        return QStringLiteral("Resume now");
    }
    if (!canPause) {
        return QStringLiteral("Pause used today");
    }
    return QStringLiteral("Pause all for ") + QString::number(minutes) + QStringLiteral(" min…");
}

void App::Start()
{
    // Every service, built once in the composition root's order.
    try {
        m_services = CompositionRoot::Build(m_options,
            CompositionRoot::Host { .RequestShutdown =
                                        [this] {
                                            QMetaObject::invokeMethod(
                                                this, LastResort::UiJob([this] { ShutDown(); }), Qt::QueuedConnection);
                                        },
                .MainWindow = [this]() -> QQuickWindow* {
                    return m_mainWindow && m_mainWindow->isVisible() ? m_mainWindow.data() : nullptr;
                } });
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        const QString dbPath = m_options.UsesScratchDatabase()
            ? AppFolders::ScratchDbPath()
            : SqliteConnectionFactory::ResolveDbPath(
                AppFolders::ProgramFolder(), SqliteConnectionFactory::ReadPointerDir());
        if (std::optional<DataWriteProblem> problem = DataWriteProblem::Diagnose(dbPath, error)) {
            Log::Error(
                QStringLiteral("data not writable: ") + problem->Path() + QStringLiteral(": ") + problem->Why(), error);
            throw *problem;
        }
        Log::Error(QStringLiteral("startup failed"), error);
        throw;
    }
    ServiceContainer& c = *m_services;

    // Failed saves: logged at most once every ten minutes. Raised on any thread.
    c.Database->SaveFailed.subscribe([last = m_lastSaveFailureLogMs](const SqliteError& error) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        qint64 seen = last->load();
        if ((seen == 0 || now - seen >= kSaveFailureLogGapMs) && last->compare_exchange_strong(seen, now)) {
            Log::Error(QStringLiteral("saving to disk failed; kept in memory"), error);
        }
    });

    // Tell the user of a damaged data file set aside during this start, and of a data move's outcome.
    ReportDamagedFile();
    ReportDataMove();

    // The first run turns autostart on, once.
    const bool firstRun = c.Database->GetSetting(SettingKeys::AutostartDefaulted).isNull();
    EnableAutostartOnFirstRun();

    // The monitoring loop starts after the services that handle its samples.
    c.Host().Start();
    // The start read the whole file (the quick check) and the first sample brings the summaries of
    // finished days up to date; what they cached goes back once that sample is handled.
    auto firstSample = std::make_shared<std::uint64_t>(0);
    *firstSample = c.Host().SampleHandled().subscribe([this, firstSample](const ActivitySample&) {
        m_services->Host().SampleHandled().unsubscribe(*firstSample);
        // The first sample of a rule's app only opens its session; its limits are weighed from the next
        // one. Taken at once rather than a poll later, a block that stood when the last run ended is back
        // as soon as the start allows.
        m_services->Host().RequestTick();
        ReleaseIdleMemory();
    });

    // Injected failures, so that the error handling runs (QNTV_SMOKE).
    if (qEnvironmentVariableIsSet("QNTV_SMOKE")) {
        InjectSmokeFailures();
    }

    // The tray icon and its menu; the smooth wheel comes with the user interface module.
    SetupTray();

    // The start line of the log, with the run mode.
    Log::Info(StartupLog(m_options));

    // A sign-in launch comes with --minimized and stays in the tray.
    if (!m_options.Minimized) {
        ShowMainWindow();
        // The guided tour plays once, at the first run.
        if (firstRun) {
            PlayGuideShortly();
        }
    }

    // A manual block that outlived the last run comes last, over every window this start opened.
    Boundary::run(QStringLiteral("resuming the manual block failed"), [this] { ResumeAfterPreviousRun(); });
}

void App::ResumeAfterPreviousRun()
{
    AppDatabase& db = *m_services->Database;
    ManualBlockService& manualBlock = *m_services->Services->ManualBlock;
    if (!db.GetSetting(SettingKeys::EndedDuringBlock).isEmpty() || manualBlock.HasStoredBlock()) {
        Log::Info(QStringLiteral("the previous run ended during a block"));
        db.SetSetting(SettingKeys::EndedDuringBlock, QStringLiteral(""));
    }
    manualBlock.ResumeStoredBlock();
}

void App::ReportDamagedFile()
{
    const QString damaged = m_services->Database->DamagedCopyPath();
    if (damaged.isNull()) {
        return;
    }
    const QString full = QFileInfo(damaged).absoluteFilePath();
    Log::Info(QStringLiteral("data file was damaged; started fresh and kept the old file at ") + full);
    m_services->Toasts().Show(QStringLiteral("Your data file was damaged"), QString(),
        QStringLiteral("Quintavel started fresh with its starter rules and kept your old file as ")
            + QFileInfo(full).fileName() + QLatin1Char('.'));
}

void App::ReportDataMove()
{
    if (!m_dataMove) {
        return;
    }
    // The mover restarts the program either way; without this notice a failed move would look like
    // a successful one.
    const QString folder = QFileInfo(m_services->Database->Connections().DbPath()).absolutePath();
    if (*m_dataMove == DataMoveOutcome::Moved) {
        m_services->Toasts().Show(QStringLiteral("Your data was moved"), QString(),
            QStringLiteral("Quintavel now keeps its data in ") + folder + QLatin1Char('.'));
    } else {
        m_services->Toasts().Show(QStringLiteral("Your data was not moved"), QString(),
            QStringLiteral("Nothing was moved. Quintavel still keeps its data in ") + folder + QLatin1Char('.'));
    }
}

void App::EnableAutostartOnFirstRun()
{
    AppDatabase& db = *m_services->Database;
    if (!db.GetSetting(SettingKeys::AutostartDefaulted).isNull()) {
        return; // a user who turned autostart off is never overruled
    }
    if (!m_services->IsAutostartNoOp()) {
        m_services->Autostart().SetEnabled(true);
        // The settings page was made with the services and read autostart before this.
        m_services->Services->SettingsPage->RefreshAutostart();
    }
    db.SetSetting(SettingKeys::AutostartDefaulted, QStringLiteral("1"));
}

void App::PlayGuideShortly()
{
    QTimer::singleShot(kGuideStartDelayMs, this, LastResort::UiJob([this] {
        GuideViewModel& guide = m_services->Guide();
        if (m_services->MainWindow().currentKey() == QLatin1String("home") && !guide.isPlaying()) {
            guide.togglePlayCommand()->execute();
        }
    }));
}

void App::PreparePromptsWhenDue()
{
    if (!m_services || !m_services->Services) {
        return;
    }
    ServiceContainer::Built& s = *m_services->Services;
    // A full-screen prompt may come within minutes: its windows are made ahead, hidden, and kept while
    // that lasts (each call keeps them a while longer), so that the prompt only fills them. Far from
    // every limit nothing is prepared, not even once the user interface module is loaded for the main
    // window: the prompts' engine, with its loader thread and the compiled view, would stay for the run
    // (about 2 MiB) after the window closed. A program that only sits in the tray far from every limit
    // keeps Qt Quick and QML unloaded.
    const auto near = [](const std::optional<UpcomingEvent>& event) {
        return event && event->Moment.SecondsLeft() <= kPreparePromptsAheadSec;
    };
    bool due = !s.Upcoming->BlockedRuleIds().empty() || near(s.Upcoming->DailyLimit())
        || near(s.Upcoming->SessionLimit()) || near(s.Upcoming->SessionBreak());
    for (const UpcomingEvent& event : s.Upcoming->RuleUpcoming()) {
        due = due || near(event);
    }
    if (due) {
        s.Prompts->PreparePrompts();
    }
}

void App::InjectSmokeFailures()
{
    m_services->Dispatcher().Post([] { throw std::logic_error("SMOKE posted job"); });
    QTimer::singleShot(kSmokeTimerMs, this, LastResort::UiJob([] { throw std::logic_error("SMOKE timer"); }));
    auto seen = std::make_shared<int>(0);
    m_services->Host().SampleHandlers().Add([seen](const ActivitySample&) {
        if ((*seen)++ < 2) {
            throw std::logic_error("SMOKE monitor");
        }
    });
}

void App::SetupTray()
{
    m_menu = std::make_unique<QMenu>();
    m_statusItem = m_menu->addAction(QString());
    m_statusItem->setEnabled(false);
    m_menu->addSeparator();
    ServiceContainer::TrayCommands& commands = m_services->Tray;
    connect(m_menu->addAction(QStringLiteral("Manual block…")), &QAction::triggered, this,
        [this, &commands] { RunFromTray(QStringLiteral("tray manual block"), commands.ManualBlock); });
    m_pauseItem = m_menu->addAction(QString());
    connect(m_pauseItem, &QAction::triggered, this,
        [this, &commands] { RunFromTray(QStringLiteral("tray pause"), commands.Pause); });
    m_lockItem = m_menu->addAction(QStringLiteral("Lock settings…"));
    connect(m_lockItem, &QAction::triggered, this,
        [this, &commands] { RunFromTray(QStringLiteral("tray lock settings"), commands.LockSettings); });
    m_menu->addSeparator();
    connect(m_menu->addAction(QStringLiteral("Open dashboard")), &QAction::triggered, this,
        [this] { LastResort::RunUiJob([this] { ShowMainWindow(); }); });
    connect(m_menu->addAction(QStringLiteral("Quit…")), &QAction::triggered, this, [this] {
        try {
            QuitAsync();
        } catch (...) {
            Log::Error(QStringLiteral("tray quit failed"), std::current_exception());
        }
    });

    m_tray = new QSystemTrayIcon(ProgramIcon(), this);
    m_tray->setToolTip(QStringLiteral("Quintavel"));
    m_tray->setContextMenu(m_menu.get());
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
            LastResort::RunUiJob([this] { ShowMainWindow(); });
        }
    });
    m_tray->show();

    RefreshTray();
    // The menu's figures and the prompts' preparation follow the samples, at most once every
    // kTrayRefreshMs, on the UI thread's wakeup that each sample brings anyway instead of on a timer of
    // their own; the menu is also brought up to date as it opens, so that it never shows an older state
    // than a timer would.
    m_trayRefreshed.start();
    m_traySamples = m_services->Host().SampleHandled().subscribeScoped([this](const ActivitySample&) {
        if (m_trayRefreshed.elapsed() < kTrayRefreshMs) {
            return;
        }
        m_trayRefreshed.start();
        LastResort::RunUiJob([this] { RefreshTray(); });
        LastResort::RunUiJob([this] { PreparePromptsWhenDue(); });
    });
    connect(m_menu.get(), &QMenu::aboutToShow, this, [this] { LastResort::RunUiJob([this] { RefreshTray(); }); });
    m_services->Messages().Register<SettingsLockChangedMessage>(
        this, [](App* app, const SettingsLockChangedMessage&) { app->RefreshTray(); });
}

void App::RefreshTray()
{
    if (m_statusItem == nullptr || m_pauseItem == nullptr || m_lockItem == nullptr || !m_services
        || !m_services->Services) {
        return;
    }
    ServiceContainer& c = *m_services;
    const QDate today = TimeProviderExtensions::Today(*c.Clock);
    m_statusItem->setText(QStringLiteral("Today: ") + Format::Duration(c.History().TotalSec(today)));
    const bool paused = c.Engine().DisabledUntil().has_value();
    const bool canPause = paused || !c.Engine().PauseUsedToday();
    IAppSettingsService& settings = c.Settings();
    m_pauseItem->setEnabled(canPause);
    m_pauseItem->setText(TrayPauseHeader(paused, canPause, settings.PauseLengthMinutes()));
    m_lockItem->setVisible(!settings.SettingsLocked());
}

void App::RunFromTray(const QString& what, const std::function<void(std::function<void()>)>& command)
{
    QPointer<App> self(this);
    auto refresh = [self] {
        if (self) {
            LastResort::RunUiJob([&] { self->RefreshTray(); });
        }
    };
    if (!command) {
        refresh(); // the page behind this item is not part of the program yet
        return;
    }
    try {
        command(refresh);
    } catch (...) {
        Log::Error(what + QStringLiteral(" failed"), std::current_exception());
        refresh();
    }
}

void App::ShowMainWindow()
{
    if (!m_services) {
        return;
    }
    if (m_mainWindow && (m_mainWindow->windowStates() & Qt::WindowMinimized)) {
        m_mainWindow->showNormal();
    }
    if (!m_mainWindow) {
        QQuickWindow* window = m_services->Ui().Module().CreateMainWindow(m_services->MainWindow());
        m_mainWindow = window;
        RestoreSize(*window);
        // QQuickCloseEvent is not public API, so the closing signal is connected by name.
        connect(window, SIGNAL(closing(QQuickCloseEvent*)), this, SLOT(onMainWindowClosing()));
    }
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->requestActivate();
    X11Focus().ForceForeground(static_cast<std::int64_t>(m_mainWindow->winId()));
    MaybeShowSupportPrompt();
}

void App::onMainWindowClosing()
{
    LastResort::RunUiJob([this] { OnMainWindowClosing(); });
}

void App::OnMainWindowClosing()
{
    QQuickWindow* window = m_mainWindow.data();
    if (window == nullptr) {
        return;
    }
    SaveSize(*window);
    m_mainWindow.clear();
    window->deleteLater();
    ReleaseDashboardMemory();
}

void App::RestoreSize(QQuickWindow& window)
{
    bool okWidth = false;
    bool okHeight = false;
    const int width = m_services->Database->GetSetting(SettingKeys::WindowWidth).toInt(&okWidth);
    const int height = m_services->Database->GetSetting(SettingKeys::WindowHeight).toInt(&okHeight);
    if (okWidth && okHeight && width > 0 && height > 0) {
        window.resize(width, height);
    }
}

void App::SaveSize(QQuickWindow& window)
{
    if ((window.windowStates() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) {
        return;
    }
    m_services->Database->SetSetting(SettingKeys::WindowWidth, QString::number(window.width()));
    m_services->Database->SetSetting(SettingKeys::WindowHeight, QString::number(window.height()));
}

void App::ReleaseDashboardMemory()
{
    QTimer::singleShot(kReleaseMemoryDelayMs, this, LastResort::UiJob([this] { ReleaseIdleMemory(); }));
}

void App::ReleaseIdleMemory()
{
    if (!m_services) {
        return;
    }
    m_services->Database->Connections().ReleasePoolMemory();
    IUiModule* ui = m_services->Ui().IfLoaded();
    if (ui == nullptr) {
        malloc_trim(0);
        return;
    }
    const QWindowList windows = QGuiApplication::topLevelWindows();
    const bool nothingShown
        = std::none_of(windows.cbegin(), windows.cend(), [](const QWindow* window) { return window->isVisible(); });
    if (nothingShown) {
        // The font engines that the windows' texts made (each font, weight and size with its glyphs,
        // and the fallback fonts' mapped files) stay cached for the run otherwise; fonts still in use
        // keep theirs, and the next window makes what it needs again.
        QFont::cleanup();
    }
    ui->ReleaseMainWindowMemory(m_mainWindow != nullptr);
    // With nothing on screen, the pages of the windows' libraries go back too; the next window reads
    // them in again.
    if (nothingShown) {
        m_services->Ui().PageOutModule();
    }
}

void App::MaybeShowSupportPrompt()
{
    if (m_supportPromptPending) {
        return;
    }
    m_supportPromptPending = true;
    QTimer::singleShot(kSupportPromptDelayMs, this, [this] { AskSupportPrompt(); });
}

void App::AskSupportPrompt()
{
    // Cleared once the prompt is settled, so a prompt is never asked twice at once.
    QPointer<App> self(this);
    auto settle = [self] {
        if (self) {
            self->m_supportPromptPending = false;
        }
    };
    try {
        ServiceContainer& c = *m_services;
        IWindowService& windows = c.Windows();
        c.SupportPrompt().MaybeShow(
            [&windows](
                std::function<void(SupportPromptAnswer)> answered) { windows.SupportPrompt(std::move(answered)); },
            [self, settle](bool shown, SupportPromptAnswer answer) {
                if (self && shown && answer == SupportPromptAnswer::Donate) {
                    self->m_services->SupportPrompt().OpenPage(
                        QUrl(QString::fromLatin1(SupportPromptService::kDonationPage)));
                }
                settle();
            });
    } catch (...) {
        Log::Error(QStringLiteral("support prompt failed"), std::current_exception());
        settle();
    }
}

void App::QuitAsync()
{
    if (m_quitting) {
        return;
    }
    m_quitting = true;
    QPointer<App> self(this);
    auto finish = [self](bool confirmed) {
        if (!self) {
            return;
        }
        if (confirmed) {
            self->ShutDown();
        }
        self->m_quitting = false;
    };
    try {
        if (m_services->Protection().IsAnyActive()) {
            m_services->Windows().ConfirmLoosen(QStringLiteral("Quit Quintavel?"),
                QStringLiteral("Your rules and limits stop working until you open it again."), finish);
            return;
        }
    } catch (...) {
        m_quitting = false;
        throw;
    }
    finish(true);
}

void App::ShutDown()
{
    if (m_mainWindow && m_services) {
        SaveSize(*m_mainWindow);
    }
    QCoreApplication::quit();
}

void App::ShutDownBySignal()
{
    Boundary::run(QStringLiteral("noting the quit by signal failed"), [this] {
        if (!m_services || !m_services->Services) {
            return;
        }
        ServiceContainer::Built& s = *m_services->Services;
        if (s.ManualBlock->IsShowing() || s.Presenter->CurrentPage() != nullptr) {
            Log::Info(QStringLiteral("quit by signal during a block"));
            m_services->Database->SetSetting(
                SettingKeys::EndedDuringBlock, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
        }
        if (s.Settings->SettingsLocked()) {
            Log::Info(QStringLiteral("quit by signal while the settings are locked"));
        }
    });
    ShutDown();
}

void App::Exit()
{
    if (m_exited) {
        return;
    }
    m_exited = true;
    m_traySamples.reset();
    if (m_tray != nullptr) {
        m_tray->hide();
    }
    delete m_mainWindow.data();
    if (!m_services) {
        return;
    }
    if (IUiModule* ui = m_services->Ui().IfLoaded()) {
        ui->ReleaseMainWindowMemory(false);
    }
    // The database and the clock outlive the disposal for the scratch run's audit.
    m_services->Dispose();
    if (m_options.Audit) {
        AuditRunner::RunAndWrite(*m_services->Database, *m_services->Clock);
    }
    m_services.reset();
}

} // namespace qv

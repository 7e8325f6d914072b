#pragma once

#include "common/Subscription.h"
#include "hosting/CommandLineOptions.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace qv {

class ServiceContainer;

// The running application: builds the services, reports a damaged data file, turns autostart on at
// the first run, starts the monitoring loop, lives in the tray and shows the main window. The main
// window is made when shown and discarded when closed (the services and view models stay); closing it
// never ends the program; only a quit, the end of a replay, a data move's hand-off, SIGTERM or the
// session's end do. Everything here runs on the UI thread.
class App : public QObject {
    Q_OBJECT

public:
    // What a data move's mover reported to the copy it started.
    enum class DataMoveOutcome { Moved, NotMoved };

    static constexpr int kTrayRefreshMs = 5000;
    static constexpr int kReleaseMemoryDelayMs = 2000;
    static constexpr int kSupportPromptDelayMs = 1000;
    static constexpr int kGuideStartDelayMs = 1000;
    static constexpr int kSmokeTimerMs = 3000;
    // How near (in seconds of use) a limit's next warning or block must be for the prompt's windows to
    // be made ahead of it.
    static constexpr int kPreparePromptsAheadSec = 180;
    static constexpr qint64 kSaveFailureLogGapMs = 10 * 60 * 1000;

    explicit App(
        CommandLineOptions options, std::optional<DataMoveOutcome> dataMove = std::nullopt, QObject* parent = nullptr);
    ~App() override;

    // The start-up sequence. Throws when the services cannot be built: a DataWriteProblem when the data
    // file or folder cannot be written ("data not writable: …" is logged), else the error ("startup
    // failed" is logged).
    void Start();
    // After the event loop returned: disposes the services (the loop stops, the timeline is flushed),
    // then runs a scratch run's audit. Idempotent.
    void Exit();

    // Shows (making it when needed) the main window and brings it to the front.
    void ShowMainWindow();
    // "Quit…": quits at once while no protection is active, otherwise only after the confession dialog.
    void QuitAsync();
    // Ends the run as a confirmed quit does: saves the window's size and leaves the event loop.
    void ShutDown();
    // A quit by SIGTERM, SIGINT or SIGHUP: asks nothing, but logs when it ends a block or a locked
    // settings run ("quit by signal during a block", "quit by signal while the settings are locked") and
    // notes a block for the next start, then shuts down.
    void ShutDownBySignal();

    // "Resume now", "Pause used today" or "Pause all for <minutes> min…".
    static QString TrayPauseHeader(bool paused, bool canPause, int minutes);
    // "started", "started (simulation ×<speed>)" or "started (replaying <path>)".
    static QString StartupLog(const CommandLineOptions& options);

    ServiceContainer& Services() const { return *m_services; }
    QQuickWindow* MainWindow() const { return m_mainWindow.data(); }
    QSystemTrayIcon* Tray() const { return m_tray; }
    QMenu* TrayMenu() const { return m_menu.get(); }
    bool IsQuitting() const { return m_quitting; }

    void RefreshTray();

private slots:
    void onMainWindowClosing();

private:
    void ReportDamagedFile();
    void ReportDataMove();
    // Logs "the previous run ended during a block" when the last run was ended by a signal during a block
    // or left a manual block's end stored, then puts a manual block still ahead back up.
    void ResumeAfterPreviousRun();
    void EnableAutostartOnFirstRun();
    void PlayGuideShortly();
    void PreparePromptsWhenDue();
    void InjectSmokeFailures();
    void SetupTray();
    void RunFromTray(const QString& what, const std::function<void(std::function<void()>)>& command);
    void RestoreSize(QQuickWindow& window);
    void SaveSize(QQuickWindow& window);
    void OnMainWindowClosing();
    void ReleaseDashboardMemory();
    void ReleaseIdleMemory();
    void MaybeShowSupportPrompt();
    void AskSupportPrompt();

    const CommandLineOptions m_options;
    const std::optional<DataMoveOutcome> m_dataMove;
    std::unique_ptr<ServiceContainer> m_services;
    QPointer<QQuickWindow> m_mainWindow;
    QSystemTrayIcon* m_tray = nullptr;
    std::unique_ptr<QMenu> m_menu;
    QAction* m_statusItem = nullptr;
    QAction* m_pauseItem = nullptr;
    QAction* m_lockItem = nullptr;
    Subscription m_traySamples; // the tray's refresh at handled samples
    QElapsedTimer m_trayRefreshed; // since the last refresh at a sample
    std::shared_ptr<std::atomic<qint64>> m_lastSaveFailureLogMs = std::make_shared<std::atomic<qint64>>(0);
    bool m_quitting = false;
    bool m_supportPromptPending = false;
    bool m_exited = false;
};

} // namespace qv

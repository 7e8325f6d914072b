#pragma once

#include "ICommand.h"
#include "NavigationItems.h"
#include "NavigationPages.h"
#include "ViewModelBase.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

namespace qv {

class ILiveClock;
class Messenger;
class RelayCommand;

// The main window's state, kept for the whole run while windows come and go: the page view model per
// page key, the page shown, the back and forward history, the pause indicator, and the once-a-second
// updates of the page shown while a window is on screen. UI thread only.
//
// Page keys are compared ordinally and case-sensitively: "home", "recipes", "usage", "rules",
// "history", "continuous" (with "dailylimit" and "sessionlimit" choosing its section), "exclusions",
// "todos", "goals", "quotes", "images", "alarms", "manualblock", "blockscreen" and "settings"; any other
// key, the empty one included, shows the computer-usage page as "usage".
class MainWindowViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(qv::ViewModelBase* current READ current NOTIFY currentChanged)
    Q_PROPERTY(QString currentKey READ currentKey NOTIFY currentKeyChanged)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY isPausedChanged)
    Q_PROPERTY(bool canGoBack READ CanGoBack NOTIFY historyChanged)
    Q_PROPERTY(bool canGoForward READ CanGoForward NOTIFY historyChanged)
    Q_PROPERTY(bool isOnScreen READ isOnScreen NOTIFY isOnScreenChanged)
    Q_PROPERTY(qv::ICommand* goBackCommand READ goBackCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* goForwardCommand READ goForwardCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* endPauseCommand READ endPauseCommand CONSTANT)
    Q_PROPERTY(qv::NavigationItems* navigationItems READ navigationItems CONSTANT)

public:
    // What the view model asks of the services. An empty function does nothing (or reads no pause).
    struct Services {
        // Stores the key of each page shown in the setting "last_page" (never read back).
        std::function<void(const QString& page)> StoreLastPage;
        // The end of the daily pause while one lasts, else none.
        std::function<std::optional<QDateTime>()> DisabledUntil;
        // Ends the daily pause.
        std::function<void()> CancelQuickDisable;
    };

    // One place in the history: the page key, the rule open in the rule editor (only for "rules") and
    // the scroll offset of the page's scroll target when the entry was made.
    struct HistoryEntry {
        QString Page;
        std::optional<qint64> RuleId;
        double Scroll = 0;

        bool operator==(const HistoryEntry&) const = default;

        // "HistoryEntry { Page = rules, RuleId = 7, Scroll = 120 }"; an absent id is written as empty.
        QString toString() const;
    };

    // Registers for NavigateMessage, OpenRuleMessage and StatsChangedMessage, shows the home page and
    // reads the pause. The pages, clock and messenger must outlive the view model.
    MainWindowViewModel(const NavigationPages& pages, Services services, ILiveClock& liveClock, Messenger& messenger,
        QObject* parent = nullptr);
    ~MainWindowViewModel() override;

    ViewModelBase* current() const { return m_current; }
    QString currentKey() const { return m_currentKey; }
    bool isPaused() const { return m_isPaused; }
    bool isOnScreen() const { return m_onScreen; }
    ICommand* goBackCommand();
    ICommand* goForwardCommand();
    ICommand* endPauseCommand();
    NavigationItems* navigationItems() const { return m_items; }

    // Shows the page of the key (see the class comment); on the rules page with its editor open,
    // "rules" closes the editor and goes back to the list.
    void Navigate(const QString& key);
    // Shows the rules page with the editor open on the rule, and records where the user was.
    void OpenRule(qint64 ruleId);
    void GoBack();
    void GoForward();
    bool CanGoBack() const { return !m_back.empty(); }
    bool CanGoForward() const { return !m_forward.empty(); }
    // Ends the daily pause, then reads the pause again.
    void EndPause();
    // Reads whether the daily pause lasts.
    void UpdatePaused();
    // Whether a main window is visible and not minimised; coming on screen shows the current page
    // (OnShown) and starts the live clock, going off screen stops it.
    void SetOnScreen(bool onScreen);
    // Reads the pause; on screen, tells the current page it is shown.
    void ShowCurrent();
    // One tick of the live clock: reads the pause and updates the current page.
    void OnSecond();

    // The history, oldest first (the top of each stack is its last element).
    const std::vector<HistoryEntry>& BackHistory() const { return m_back; }
    const std::vector<HistoryEntry>& ForwardHistory() const { return m_forward; }

    // The view's entries. Each catches and logs a failure, so nothing reaches the event loop.
    // A navigation item was selected in the list.
    Q_INVOKABLE void selectFromNavigation(const QString& key);
    // A navigation item was clicked, whether or not its selection changed: the "Apps and websites"
    // item takes the rule editor back to the rules list.
    Q_INVOKABLE void onNavClick(const QString& key);
    Q_INVOKABLE void navigate(const QString& key);
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void goForward();
    Q_INVOKABLE void setOnScreen(bool onScreen);
    // A key press anywhere in the window: every key but a lone modifier is offered to the manual-block
    // shortcut.
    Q_INVOKABLE void keyPressed(int key, int modifiers);

signals:
    void currentChanged();
    void currentKeyChanged();
    void isPausedChanged();
    void historyChanged();
    void isOnScreenChanged();
    // After every navigation, with the final page key: the view selects the matching item.
    void pageSelectRequested(const QString& key);
    // A history entry was restored and its scroll offset written to the page's scroll target after
    // the page view was built: the view builds the page view again so that it takes the offset up.
    void scrollRestored();

private slots:
    void onRulesEditorChanged();

private:
    HistoryEntry CurrentEntry() const;
    void ShowRules();
    void RecordHistory(const HistoryEntry& previous);
    void RecordRuleEditorOpened();
    void Restore(const HistoryEntry& entry);
    void UpdateHistoryCommands();
    void SetCurrent(ViewModelBase* page);
    void SetCurrentKey(const QString& key);
    void RunSelect(NavigationPages::Page page, const QString& argument);
    bool IsRulesEditorShown() const;

    const NavigationPages& m_pages;
    Services m_services;
    ILiveClock& m_liveClock;
    Messenger& m_messenger;
    NavigationItems* m_items = nullptr;

    ViewModelBase* m_current = nullptr;
    QString m_currentKey;
    bool m_isPaused = false;
    std::vector<HistoryEntry> m_back;
    std::vector<HistoryEntry> m_forward;
    bool m_restoring = false;
    bool m_onScreen = false;
    bool m_navigated = false; // after the constructor's first navigation

    RelayCommand* m_goBack = nullptr;
    RelayCommand* m_goForward = nullptr;
    RelayCommand* m_endPause = nullptr;
};

} // namespace qv

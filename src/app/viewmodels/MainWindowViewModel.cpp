#include "MainWindowViewModel.h"

#include "ILivePage.h"
#include "INavigationRulesPage.h"
#include "NavigationItems.h"
#include "RelayCommand.h"
#include "common/Boundary.h"
#include "services/ILiveClock.h"
#include "services/ManualBlockService.h"
#include "services/Messenger.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <stdexcept>
#include <utility>

namespace qv {
namespace {

using Page = NavigationPages::Page;

// What the UI thread's last-resort handler writes; the view's entries and the clock's tick are such
// handlers' boundaries here.
QString UiThreadError()
{
    return QStringLiteral("error on the UI thread, app kept running");
}

// Clears a flag when the scope ends, also when a page's operation throws, so a failed restore does
// not leave the history switched off.
class FlagScope {
public:
    explicit FlagScope(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

} // namespace

QString MainWindowViewModel::HistoryEntry::toString() const
{
    return QStringLiteral("HistoryEntry { Page = ") + Page + QStringLiteral(", RuleId = ")
        + (RuleId ? QString::number(*RuleId) : QString()) + QStringLiteral(", Scroll = ") + QString::number(Scroll)
        + QStringLiteral(" }");
}

MainWindowViewModel::MainWindowViewModel(
    const NavigationPages& pages, Services services, ILiveClock& liveClock, Messenger& messenger, QObject* parent)
    : ViewModelBase(parent)
    , m_pages(pages)
    , m_services(std::move(services))
    , m_liveClock(liveClock)
    , m_messenger(messenger)
    , m_items(new NavigationItems(pages, this))
    , m_currentKey(QStringLiteral("home"))
{
    m_messenger.Register<NavigateMessage>(
        this, [](MainWindowViewModel* self, const NavigateMessage& message) { self->Navigate(message.Page); });
    m_messenger.Register<OpenRuleMessage>(
        this, [](MainWindowViewModel* self, const OpenRuleMessage& message) { self->OpenRule(message.RuleId); });
    m_messenger.Register<StatsChangedMessage>(
        this, [](MainWindowViewModel* self, const StatsChangedMessage&) { self->UpdatePaused(); });

    // The rules page announces its editor through the NOTIFY signal of its `editor` property.
    if (ViewModelBase* rules = m_pages.Find(Page::Rules); rules && m_pages.RulesEditor()) {
        const QMetaObject* meta = rules->metaObject();
        const int index = meta->indexOfProperty("editor");
        if (index >= 0 && meta->property(index).hasNotifySignal()) {
            const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("onRulesEditorChanged()"));
            connect(rules, meta->property(index).notifySignal(), this, slot);
        }
    }

    Navigate(QStringLiteral("home"));
    UpdatePaused();
    connect(
        &m_liveClock, &ILiveClock::ticked, this, [this] { Boundary::run(UiThreadError(), [this] { OnSecond(); }); });
}

MainWindowViewModel::~MainWindowViewModel()
{
    m_messenger.Unregister(this);
}

ICommand* MainWindowViewModel::goBackCommand()
{
    return MakeOnce(
        m_goBack, UiThreadError(), [this](const QVariant&) { GoBack(); },
        [this](const QVariant&) { return CanGoBack(); }, this);
}

ICommand* MainWindowViewModel::goForwardCommand()
{
    return MakeOnce(
        m_goForward, UiThreadError(), [this](const QVariant&) { GoForward(); },
        [this](const QVariant&) { return CanGoForward(); }, this);
}

ICommand* MainWindowViewModel::endPauseCommand()
{
    return MakeOnce(
        m_endPause, UiThreadError(), [this](const QVariant&) { EndPause(); }, {}, this);
}

MainWindowViewModel::HistoryEntry MainWindowViewModel::CurrentEntry() const
{
    HistoryEntry entry { m_currentKey, std::nullopt, 0 };
    if (m_currentKey == QLatin1String("rules")) {
        if (INavigationRulesPage* editor = m_pages.RulesEditor()) {
            entry.RuleId = editor->EditingRuleId();
        }
    }
    if (m_current != nullptr) {
        if (ViewModelBase* target = m_current->scrollTarget()) {
            entry.Scroll = target->scrollOffset();
        }
    }
    return entry;
}

bool MainWindowViewModel::IsRulesEditorShown() const
{
    INavigationRulesPage* editor = m_pages.RulesEditor();
    return editor != nullptr && m_current != nullptr && m_current == m_pages.Find(Page::Rules)
        && editor->IsEditorOpen();
}

void MainWindowViewModel::Navigate(const QString& key)
{
    const HistoryEntry previous = CurrentEntry();

    if (key == QLatin1String("rules") && !m_restoring && IsRulesEditorShown()) {
        INavigationRulesPage* editor = m_pages.RulesEditor();
        editor->CloseEditor();
        editor->Reload();
        RecordHistory(previous);
        return;
    }

    QString finalKey = key;
    ViewModelBase* page = nullptr;
    if (key == QLatin1String("home")) {
        page = m_pages.Find(Page::Home);
    } else if (key == QLatin1String("recipes")) {
        page = m_pages.Find(Page::Recipes);
    } else if (key == QLatin1String("rules")) {
        ShowRules();
        page = m_pages.Find(Page::Rules);
    } else if (key == QLatin1String("history")) {
        page = m_pages.Find(Page::History);
    } else if (key == QLatin1String("continuous")) {
        page = m_pages.Find(Page::ContinuousUse);
    } else if (key == QLatin1String("dailylimit") || key == QLatin1String("sessionlimit")) {
        RunSelect(Page::ContinuousUse,
            key == QLatin1String("dailylimit") ? QStringLiteral("daily") : QStringLiteral("session"));
        page = m_pages.Find(Page::ContinuousUse);
        finalKey = QStringLiteral("continuous");
    } else if (key == QLatin1String("exclusions")) {
        page = m_pages.Find(Page::Exclusions);
    } else if (key == QLatin1String("todos") || key == QLatin1String("goals") || key == QLatin1String("quotes")
        || key == QLatin1String("images")) {
        RunSelect(Page::Reminders, key);
        page = m_pages.Find(Page::Reminders);
    } else if (key == QLatin1String("alarms")) {
        page = m_pages.Find(Page::Alarms);
    } else if (key == QLatin1String("manualblock")) {
        page = m_pages.Find(Page::ManualBlock);
    } else if (key == QLatin1String("blockscreen")) {
        page = m_pages.Find(Page::BlockScreen);
    } else if (key == QLatin1String("settings")) {
        page = m_pages.Find(Page::Settings);
    } else {
        page = m_pages.Find(Page::ComputerUsage);
        finalKey = QStringLiteral("usage");
    }

    SetCurrent(page);
    SetCurrentKey(finalKey);
    // The stored key is never read back; a failure to store it must not stop the navigation.
    if (m_services.StoreLastPage) {
        Boundary::run(QStringLiteral("storing the last page failed"), [&] { m_services.StoreLastPage(finalKey); });
    }
    if (m_navigated) {
        RecordHistory(previous);
    }
    m_navigated = true;
    ShowCurrent();
    emit pageSelectRequested(finalKey);
}

void MainWindowViewModel::RunSelect(NavigationPages::Page page, const QString& argument)
{
    if (const NavigationPages::Select& select = m_pages.SelectOf(page)) {
        select(argument);
    }
}

void MainWindowViewModel::ShowRules()
{
    INavigationRulesPage* editor = m_pages.RulesEditor();
    if (!m_restoring && editor != nullptr) {
        editor->CloseEditor();
        editor->Reload();
    }
}

void MainWindowViewModel::RecordHistory(const HistoryEntry& previous)
{
    if (m_restoring) {
        return;
    }
    const HistoryEntry now = CurrentEntry();
    if (previous.Page == now.Page && previous.RuleId == now.RuleId) {
        return;
    }
    m_back.push_back(previous);
    m_forward.clear();
    UpdateHistoryCommands();
}

void MainWindowViewModel::onRulesEditorChanged()
{
    Boundary::run(UiThreadError(), [this] { RecordRuleEditorOpened(); });
}

void MainWindowViewModel::RecordRuleEditorOpened()
{
    INavigationRulesPage* editor = m_pages.RulesEditor();
    ViewModelBase* rules = m_pages.Find(Page::Rules);
    if (editor == nullptr || rules == nullptr || !editor->IsEditorOpen()) {
        return;
    }
    if (m_restoring || m_currentKey != QLatin1String("rules")) {
        return;
    }
    m_back.push_back({ QStringLiteral("rules"), std::nullopt, rules->scrollOffset() });
    m_forward.clear();
    UpdateHistoryCommands();
}

void MainWindowViewModel::GoBack()
{
    if (m_back.empty()) {
        return;
    }
    m_forward.push_back(CurrentEntry());
    const HistoryEntry entry = m_back.back();
    m_back.pop_back();
    Restore(entry);
}

void MainWindowViewModel::GoForward()
{
    if (m_forward.empty()) {
        return;
    }
    m_back.push_back(CurrentEntry());
    const HistoryEntry entry = m_forward.back();
    m_forward.pop_back();
    Restore(entry);
}

void MainWindowViewModel::Restore(const HistoryEntry& entry)
{
    {
        FlagScope restoring(m_restoring);
        if (entry.Page == QLatin1String("rules")) {
            if (INavigationRulesPage* editor = m_pages.RulesEditor()) {
                editor->ShowRule(entry.RuleId);
            }
        }
        Navigate(entry.Page);
        if (m_current != nullptr) {
            if (ViewModelBase* target = m_current->scrollTarget()) {
                target->setScrollOffset(entry.Scroll);
            }
        }
    }
    UpdateHistoryCommands();
    emit scrollRestored();
}

void MainWindowViewModel::OpenRule(qint64 ruleId)
{
    const HistoryEntry previous = CurrentEntry();
    {
        FlagScope restoring(m_restoring);
        if (INavigationRulesPage* editor = m_pages.RulesEditor()) {
            editor->ShowRule(ruleId);
        }
        Navigate(QStringLiteral("rules"));
    }
    RecordHistory(previous);
}

void MainWindowViewModel::UpdateHistoryCommands()
{
    if (m_goBack != nullptr) {
        m_goBack->NotifyCanExecuteChanged();
    }
    if (m_goForward != nullptr) {
        m_goForward->NotifyCanExecuteChanged();
    }
    emit historyChanged();
}

void MainWindowViewModel::EndPause()
{
    if (m_services.CancelQuickDisable) {
        m_services.CancelQuickDisable();
    }
    UpdatePaused();
}

void MainWindowViewModel::UpdatePaused()
{
    const bool paused = m_services.DisabledUntil && m_services.DisabledUntil().has_value();
    SetProperty(m_isPaused, paused, { "isPaused" });
}

void MainWindowViewModel::SetOnScreen(bool onScreen)
{
    if (m_onScreen == onScreen) {
        return;
    }
    m_onScreen = onScreen;
    emit isOnScreenChanged();
    if (onScreen) {
        ShowCurrent();
        m_liveClock.Start();
    } else {
        m_liveClock.Stop();
    }
}

void MainWindowViewModel::ShowCurrent()
{
    UpdatePaused();
    if (m_onScreen) {
        if (auto* live = dynamic_cast<ILivePage*>(m_current)) {
            live->OnShown();
        }
    }
}

void MainWindowViewModel::OnSecond()
{
    UpdatePaused();
    if (auto* live = dynamic_cast<ILivePage*>(m_current)) {
        live->OnSecond();
    }
}

void MainWindowViewModel::SetCurrent(ViewModelBase* page)
{
    SetProperty(m_current, page, { "current" });
}

void MainWindowViewModel::SetCurrentKey(const QString& key)
{
    SetProperty(m_currentKey, key, { "currentKey" });
}

void MainWindowViewModel::selectFromNavigation(const QString& key)
{
    Boundary::run(UiThreadError(), [&] {
        // An injected failure for the smoke run, which checks that the UI thread's errors are logged
        // and the program keeps running.
        if (key == QLatin1String("goals") && qEnvironmentVariableIsSet("QNTV_SMOKE")) {
            throw std::logic_error("SMOKE click");
        }
        Navigate(key);
    });
}

void MainWindowViewModel::onNavClick(const QString& key)
{
    Boundary::run(UiThreadError(), [&] {
        if (key == QLatin1String("rules") && IsRulesEditorShown()) {
            Navigate(key);
        }
    });
}

void MainWindowViewModel::navigate(const QString& key)
{
    Boundary::run(UiThreadError(), [&] { Navigate(key); });
}

void MainWindowViewModel::goBack()
{
    Boundary::run(UiThreadError(), [this] { GoBack(); });
}

void MainWindowViewModel::goForward()
{
    Boundary::run(UiThreadError(), [this] { GoForward(); });
}

void MainWindowViewModel::setOnScreen(bool onScreen)
{
    Boundary::run(UiThreadError(), [&] { SetOnScreen(onScreen); });
}

void MainWindowViewModel::keyPressed(int key, int modifiers)
{
    Boundary::run(UiThreadError(), [&] {
        if (ManualBlockService::IsModifierKey(key)) {
            return; // a modifier alone is no shortcut
        }
        const auto held = Qt::KeyboardModifiers(modifiers)
            & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        m_messenger.Send(ManualBlockShortcutMessage { static_cast<Qt::Key>(key), held });
    });
}

} // namespace qv

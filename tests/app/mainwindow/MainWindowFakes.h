#pragma once

#include "services/ILiveClock.h"
#include "services/Messenger.h"
#include "viewmodels/ILivePage.h"
#include "viewmodels/INavigationRulesPage.h"
#include "viewmodels/MainWindowViewModel.h"
#include "viewmodels/NavigationPages.h"
#include "viewmodels/ViewModelBase.h"

#include <QDateTime>
#include <QStringList>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace qv::test {

// A page that counts what the main window tells it.
class FakePage : public ViewModelBase, public ILivePage {
    Q_OBJECT

public:
    using ViewModelBase::ViewModelBase;

    void OnShown() override { ++shown; }
    void OnSecond() override
    {
        ++seconds;
        if (failSecond) {
            throw std::runtime_error("page update broke");
        }
    }

    int shown = 0;
    int seconds = 0;
    bool failSecond = false;
};

// A page that is not live (the manual-block page).
class FakePlainPage : public ViewModelBase {
    Q_OBJECT

public:
    using ViewModelBase::ViewModelBase;
};

// The rules page with its editor: a stored set of rule ids; opening a rule makes a fresh editor view
// model, as the real page opens a copy of the stored rule.
class FakeRulesPage : public FakePage, public INavigationRulesPage {
    Q_OBJECT
    Q_PROPERTY(qv::ViewModelBase* editor READ editor NOTIFY editorChanged)

public:
    explicit FakeRulesPage(std::set<qint64> stored)
        : m_stored(std::move(stored))
    {
    }

    ViewModelBase* editor() const { return m_editor.get(); }

    // The user opens a rule from the list.
    void OpenFromList(qint64 id)
    {
        m_editor = std::make_unique<ViewModelBase>();
        m_editingId = id;
        emit editorChanged();
    }

    bool IsEditorOpen() const override { return m_editor != nullptr; }
    void CloseEditor() override
    {
        if (m_editor) {
            auto closing = std::move(m_editor);
            m_editingId.reset();
            emit editorChanged();
        }
    }
    void Reload() override { ++reloads; }
    void ShowRule(std::optional<qint64> ruleId) override
    {
        showRuleCalls.push_back(ruleId);
        if (ruleId) {
            if (m_editingId == ruleId) {
                return;
            }
            if (m_stored.count(*ruleId) == 0) {
                CloseEditor();
                Reload();
                return;
            }
            m_editor = std::make_unique<ViewModelBase>();
            m_editingId = ruleId;
            emit editorChanged();
            return;
        }
        if (m_editor) {
            CloseEditor();
            Reload();
        }
    }
    std::optional<qint64> EditingRuleId() const override { return m_editingId; }

    ViewModelBase* scrollTarget() override { return m_editor ? m_editor.get() : this; }

    int reloads = 0;
    std::vector<std::optional<qint64>> showRuleCalls;

signals:
    void editorChanged();

private:
    std::set<qint64> m_stored;
    std::unique_ptr<ViewModelBase> m_editor;
    std::optional<qint64> m_editingId;
};

class FakeLiveClock : public ILiveClock {
    Q_OBJECT

public:
    void Start() override { running = true; }
    void Stop() override { running = false; }
    void Tick()
    {
        if (running) {
            emit ticked();
        }
    }

    bool running = false;
};

// All twelve pages, the services and a view model over them.
struct MainWindowWorld {
    FakePage home, recipes, usage, history, continuousUse, exclusions, reminders, alarms, blockScreen, settings;
    FakePlainPage manualBlock;
    FakeRulesPage rules { { 7, 8 } };
    QStringList selects; // "ContinuousUse:daily", "Reminders:goals" ...
    QStringList storedPages;
    std::optional<QDateTime> pausedUntil;
    int pauseEnds = 0;
    bool failStoring = false;
    FakeLiveClock clock;
    Messenger messenger;
    NavigationPages pages;

    MainWindowWorld()
    {
        using Page = NavigationPages::Page;
        pages.Add(Page::Home, &home);
        pages.Add(Page::Recipes, &recipes);
        pages.Add(Page::ComputerUsage, &usage);
        pages.AddRules(&rules, rules);
        pages.Add(Page::History, &history);
        pages.Add(Page::ContinuousUse, &continuousUse,
            [this](const QString& a) { selects << QStringLiteral("ContinuousUse:") + a; });
        pages.Add(Page::Exclusions, &exclusions);
        pages.Add(
            Page::Reminders, &reminders, [this](const QString& a) { selects << QStringLiteral("Reminders:") + a; });
        pages.Add(Page::Alarms, &alarms);
        pages.Add(Page::ManualBlock, &manualBlock);
        pages.Add(Page::BlockScreen, &blockScreen);
        pages.Add(Page::Settings, &settings);
    }

    MainWindowViewModel::Services services()
    {
        return {
            [this](const QString& page) {
                if (failStoring) {
                    throw std::runtime_error("database is locked");
                }
                storedPages << page;
            },
            [this] { return pausedUntil; },
            [this] {
                ++pauseEnds;
                pausedUntil.reset();
            },
        };
    }

    std::unique_ptr<MainWindowViewModel> make()
    {
        return std::make_unique<MainWindowViewModel>(pages, services(), clock, messenger);
    }
};

} // namespace qv::test

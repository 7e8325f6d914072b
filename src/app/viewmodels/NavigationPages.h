#pragma once

#include <QString>
#include <array>
#include <functional>

namespace qv {

class INavigationRulesPage;
class ViewModelBase;

// The page view models that the main window can show, one per page. The composition root fills it,
// before it makes the main window's view model, with the pages that the program has; a page that is
// not added has no navigation item and shows nothing. The view models are not owned and must outlive
// every view model made with the registry.
//
//     pages.Add(NavigationPages::Page::Home, &homePage);
//     pages.Add(NavigationPages::Page::ContinuousUse, &continuousUse,
//               [&](const QString& section) { continuousUse.selectSectionCommand()->execute(section); });
//     pages.AddRules(&rulesPage, rulesPage);
class NavigationPages {
public:
    // The pages, in the order of the main window's constructor.
    enum class Page {
        Home,
        Recipes,
        ComputerUsage,
        Rules,
        History,
        ContinuousUse,
        Exclusions,
        Reminders, // the block-screen tools: to-dos, goals, quotes, images
        Alarms,
        ManualBlock,
        BlockScreen,
        Settings,
    };
    static constexpr int kPageCount = 12;

    // A step run just before a page is shown for some of its keys: the time-limits page gets "daily"
    // for "dailylimit" and "session" for "sessionlimit"; the block-screen tools page gets the key
    // itself ("todos", "goals", "quotes" or "images"), which picks its tab.
    using Select = std::function<void(const QString& argument)>;

    // Adds (or replaces) the view model of a page. Null leaves the page out.
    void Add(Page page, ViewModelBase* viewModel, Select select = {});
    // Adds the rules page: its view model and its rule editor.
    void AddRules(ViewModelBase* viewModel, INavigationRulesPage& editor);

    // The page's view model, or null when the program has no such page.
    ViewModelBase* Find(Page page) const;
    bool Has(Page page) const { return Find(page) != nullptr; }
    // The page's select step, empty when it has none.
    const Select& SelectOf(Page page) const;
    // The rules page's editor, or null without a rules page.
    INavigationRulesPage* RulesEditor() const { return m_rulesEditor; }

private:
    struct Entry {
        ViewModelBase* viewModel = nullptr;
        Select select;
    };
    std::array<Entry, kPageCount> m_entries {};
    INavigationRulesPage* m_rulesEditor = nullptr;
};

} // namespace qv

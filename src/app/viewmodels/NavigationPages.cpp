#include "NavigationPages.h"

#include <utility>

namespace qv {

void NavigationPages::Add(Page page, ViewModelBase* viewModel, Select select)
{
    Entry& entry = m_entries.at(static_cast<std::size_t>(page));
    entry.viewModel = viewModel;
    entry.select = viewModel ? std::move(select) : Select();
    if (page == Page::Rules) {
        m_rulesEditor = nullptr;
    }
}

void NavigationPages::AddRules(ViewModelBase* viewModel, INavigationRulesPage& editor)
{
    Add(Page::Rules, viewModel);
    m_rulesEditor = viewModel ? &editor : nullptr;
}

ViewModelBase* NavigationPages::Find(Page page) const
{
    return m_entries.at(static_cast<std::size_t>(page)).viewModel;
}

const NavigationPages::Select& NavigationPages::SelectOf(Page page) const
{
    return m_entries.at(static_cast<std::size_t>(page)).select;
}

} // namespace qv

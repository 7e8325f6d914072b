#include "NavigationItems.h"

#include <QLatin1String>

namespace qv {
namespace {

using Page = NavigationPages::Page;

struct Row {
    const char* text;
    const char* key; // null for a heading
    Page page;
};

// The list in its order; a heading's page is unused.
constexpr Row kRows[] = {
    { "Home", "home", Page::Home },
    { "USAGE", nullptr, Page::Home },
    { "Computer usage", "usage", Page::ComputerUsage },
    { "History", "history", Page::History },
    { "BLOCKING", nullptr, Page::Home },
    { "Quick setup", "recipes", Page::Recipes },
    { "Apps and websites", "rules", Page::Rules },
    { "Time limits", "continuous", Page::ContinuousUse },
    { "Alarms", "alarms", Page::Alarms },
    { "Manual block", "manualblock", Page::ManualBlock },
    { "BLOCK SCREEN TOOLS", nullptr, Page::Home },
    { "To-do list", "todos", Page::Reminders },
    { "Images", "images", Page::Reminders },
    { "Goals", "goals", Page::Reminders },
    { "Quotes", "quotes", Page::Reminders },
    { "SETTINGS", nullptr, Page::Home },
    { "Block screen", "blockscreen", Page::BlockScreen },
    { "Exclusions", "exclusions", Page::Exclusions },
    { "Settings", "settings", Page::Settings },
};

} // namespace

NavigationItems::NavigationItems(const NavigationPages& pages, QObject* parent)
    : QAbstractListModel(parent)
{
    std::size_t pendingHeading = 0;
    bool headingPending = false;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const Row& row = kRows[i];
        if (row.key == nullptr) {
            pendingHeading = i;
            headingPending = true;
            continue;
        }
        if (!pages.Has(row.page)) {
            continue;
        }
        if (headingPending) {
            m_items.push_back({ QLatin1String(kRows[pendingHeading].text), QString(), true });
            headingPending = false;
        }
        m_items.push_back({ QLatin1String(row.text), QLatin1String(row.key), false });
    }
}

int NavigationItems::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant NavigationItems::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Item& item = m_items[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        return item.text;
    case KeyRole:
        return item.key;
    case HeaderRole:
        return item.header;
    default:
        return {};
    }
}

QHash<int, QByteArray> NavigationItems::roleNames() const
{
    return { { TextRole, "text" }, { KeyRole, "key" }, { HeaderRole, "header" } };
}

int NavigationItems::indexOfKey(const QString& key) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (!m_items[i].header && m_items[i].key == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QString NavigationItems::keyAt(int row) const
{
    if (row < 0 || row >= rowCount()) {
        return {};
    }
    return m_items[static_cast<std::size_t>(row)].key;
}

} // namespace qv

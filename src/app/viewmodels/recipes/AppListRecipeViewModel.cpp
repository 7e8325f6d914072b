#include "AppListRecipeViewModel.h"

#include "services/IRecipeService.h"
#include "services/Messenger.h"
#include "services/NavigateMessage.h"
#include "services/OpenRuleMessage.h"
#include "viewmodels/RelayCommand.h"

#include <utility>

namespace qv {

AppListRecipeViewModel::AppListRecipeViewModel(
    IRecipeService& recipes, Messenger& messenger, QString ruleName, QStringList entries, int minutes, QObject* parent)
    : RecipeViewModel(messenger, QStringLiteral("rules"), parent)
    , m_recipes(recipes)
    , m_ruleName(std::move(ruleName))
    , m_entries(std::move(entries))
    , m_minutes(minutes)
{
}

void AppListRecipeViewModel::setNewEntry(const QString& text)
{
    if (SetProperty(m_newEntry, text, { "newEntry" }) && m_addEntryCommand != nullptr) {
        m_addEntryCommand->NotifyCanExecuteChanged();
    }
}

void AppListRecipeViewModel::setMinutes(double value)
{
    SetProperty(m_minutes, value, { "minutes" });
}

ICommand* AppListRecipeViewModel::addEntryCommand()
{
    return MakeOnce(
        m_addEntryCommand, QStringLiteral("add entry failed"), [this](const QVariant&) { AddEntry(); },
        [this](const QVariant&) { return CanAddEntry(); }, this);
}

ICommand* AppListRecipeViewModel::removeEntryCommand()
{
    return MakeOnce(
        m_removeEntryCommand, QStringLiteral("remove entry failed"),
        [this](const QVariant& entry) { RemoveEntry(entry.toString()); }, {}, this);
}

void AppListRecipeViewModel::AddEntry()
{
    const QString entry = m_newEntry.trimmed();
    if (!entry.isEmpty() && !m_entries.contains(entry, Qt::CaseInsensitive)) {
        m_entries.append(entry);
        EntriesChanged();
    }
    setNewEntry(QString());
}

void AppListRecipeViewModel::RemoveEntry(const QString& entry)
{
    const qsizetype at = m_entries.indexOf(entry);
    if (at >= 0) {
        m_entries.removeAt(at);
        EntriesChanged();
    }
}

void AppListRecipeViewModel::EntriesChanged()
{
    emit entriesChanged();
    ApplyConditionChanged();
}

bool AppListRecipeViewModel::IsApplied()
{
    return m_recipes.HasEnabledRule(m_ruleName);
}

QFuture<void> AppListRecipeViewModel::ApplyAsync()
{
    if (!SaveRule()) {
        SetStatus(QLatin1String(kLockedStatus));
    }
    return Completed();
}

void AppListRecipeViewModel::OpenResult()
{
    if (const std::optional<qint64> id = m_recipes.RuleId(m_ruleName)) {
        Messages().Send(OpenRuleMessage { *id });
        return;
    }
    Messages().Send(NavigateMessage { QStringLiteral("rules") });
}

} // namespace qv

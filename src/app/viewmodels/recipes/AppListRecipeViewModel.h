#pragma once

#include "RecipeViewModel.h"

#include <QStringList>

namespace qv {

class IRecipeService;

// A recipe that makes a rule from a list of apps and sites that the user edits on the card, and one
// number of minutes. Nothing is stored until it is applied; the rule is found again by its name. It
// counts as in place while a switched-on rule of that name exists (a switched-off one blocks nothing).
class AppListRecipeViewModel : public RecipeViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the quick-setup page")
    Q_PROPERTY(QStringList entries READ entries NOTIFY entriesChanged)
    Q_PROPERTY(QString newEntry READ newEntry WRITE setNewEntry NOTIFY newEntryChanged)
    Q_PROPERTY(double minutes READ minutes WRITE setMinutes NOTIFY minutesChanged)
    Q_PROPERTY(qv::ICommand* addEntryCommand READ addEntryCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* removeEntryCommand READ removeEntryCommand CONSTANT)

public:
    // The recipe service and the messenger must outlive the recipe.
    AppListRecipeViewModel(IRecipeService& recipes, Messenger& messenger, QString ruleName, QStringList entries,
        int minutes, QObject* parent = nullptr);

    const QString& RuleName() const { return m_ruleName; }
    QStringList entries() const { return m_entries; }
    QString newEntry() const { return m_newEntry; }
    void setNewEntry(const QString& text);
    double minutes() const { return m_minutes; }
    void setMinutes(double value);

    // Runs AddEntry while the add box holds more than blanks.
    ICommand* addEntryCommand();
    // Runs RemoveEntry with its text parameter.
    ICommand* removeEntryCommand();

    bool CanAddEntry() const { return !m_newEntry.trimmed().isEmpty(); }
    // Appends the add box's text without blanks around it, unless the list holds it already (ignoring
    // case); empties the add box either way.
    void AddEntry();
    // Removes the first entry equal to the text (case-sensitive); nothing when there is none.
    void RemoveEntry(const QString& entry);

    bool IsApplied() override;
    QFuture<void> ApplyAsync() override;
    bool CanApply() const override { return !m_entries.isEmpty(); }
    // Opens the rule of the recipe's name, or the rules list when there is none.
    void OpenResult() override;

    // Saves the list as the recipe's rule: true when saved, false when refused.
    virtual bool SaveRule() = 0;

signals:
    void entriesChanged();
    void newEntryChanged();
    void minutesChanged();

protected:
    IRecipeService& Recipes() { return m_recipes; }

private:
    void EntriesChanged();

    IRecipeService& m_recipes;
    const QString m_ruleName;
    QStringList m_entries;
    QString m_newEntry;
    double m_minutes = 0;
    RelayCommand* m_addEntryCommand = nullptr;
    RelayCommand* m_removeEntryCommand = nullptr;
};

} // namespace qv

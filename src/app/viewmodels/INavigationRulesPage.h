#pragma once

#include <QtGlobal>
#include <optional>

namespace qv {

// What the main window's navigation needs of the rules page besides its view model: the rule editor
// that the page shows inside itself. The page's view model also has a Qt property `editor` whose
// NOTIFY signal is raised whenever the editor opens or closes; the navigation records the list's place
// in its history when the editor has just been opened from the list. UI thread only.
class INavigationRulesPage {
public:
    virtual ~INavigationRulesPage() = default;

    // Whether a rule is open in the editor.
    virtual bool IsEditorOpen() const = 0;
    // Closes the editor (sets it to none); nothing when it is closed.
    virtual void CloseEditor() = 0;
    // Rebuilds the rule rows from the stored rule groups.
    virtual void Reload() = 0;
    // With an id: nothing when that rule is already open; otherwise opens the editor on a copy of the
    // stored rule, or, when no rule has that id, closes the editor and reloads. Without an id: when an
    // editor is open, closes it and reloads.
    virtual void ShowRule(std::optional<qint64> ruleId) = 0;
    // The id of the rule open in the editor, or none.
    virtual std::optional<qint64> EditingRuleId() const = 0;

protected:
    INavigationRulesPage() = default;
    INavigationRulesPage(const INavigationRulesPage&) = default;
    INavigationRulesPage& operator=(const INavigationRulesPage&) = default;
};

} // namespace qv

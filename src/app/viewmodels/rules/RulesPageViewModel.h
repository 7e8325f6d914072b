#pragma once

#include "RuleEditorViewModel.h"
#include "guard/GuardGroup.h"
#include "locking/RuleLimit.h"
#include "viewmodels/ICommand.h"
#include "viewmodels/ILivePage.h"
#include "viewmodels/INavigationRulesPage.h"
#include "viewmodels/SlowTick.h"
#include "viewmodels/ViewModelBase.h"
#include "viewmodels/ViewModelList.h"

#include <QFuture>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace qv {

class GuardGroupRowViewModel;
class IAppSettingsService;
class IGuardActions;
class IGuardGroupService;
class ISettingsLockService;
class LockBannerViewModel;
class Messenger;
class RelayCommand;
struct SettingsLockChangedMessage;

// The rules page ("Apps and websites"): one row per stored rule with its switch, its two-click delete
// and today's figures, and the rule editor shown in the list's place. Every switch and deletion is
// stored at once through the rule-group service; while the settings are locked, each row follows what
// its locked baseline still allows. Made once and kept for the run. UI thread only.
class RulesPageViewModel : public ViewModelBase, public ILivePage, public INavigationRulesPage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(qv::ViewModelList* groups READ groups CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)
    Q_PROPERTY(qv::ViewModelBase* editor READ editor NOTIFY editorChanged)
    Q_PROPERTY(qv::LockBannerViewModel* lockBanner READ lockBanner CONSTANT)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY isEditingChanged)
    Q_PROPERTY(qv::ICommand* addRuleCommand READ addRuleCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* editRuleCommand READ editRuleCommand CONSTANT)

public:
    // Makes the rule editor over a group (a new one with id 0, or a copy of a stored one). Without it
    // the page has no editor: a new rule is stored at once and rows open nothing.
    using EditorFactory = std::function<std::unique_ptr<RuleEditorViewModel>(GuardGroup group)>;

    // Everything given must outlive the page.
    RulesPageViewModel(IGuardGroupService& groups, IAppSettingsService& settings, Messenger& messenger,
        ISettingsLockService& lock, IGuardActions& actions, EditorFactory editorFactory = {},
        QObject* parent = nullptr);
    ~RulesPageViewModel() override;

    ViewModelList* groups() const { return m_groups; }
    bool isEmpty() const { return m_isEmpty; }
    ViewModelBase* editor() const;
    RuleEditorViewModel* Editor() const { return m_editor.get(); }
    LockBannerViewModel* lockBanner() const { return m_lockBanner; }
    bool isEditing() const { return m_editor != nullptr; }
    ICommand* addRuleCommand();
    // Parameter: the row to open.
    ICommand* editRuleCommand();

    // The open editor when there is one, so that the list and the editor keep their own scroll places.
    ViewModelBase* scrollTarget() override;

    void OnShown() override;
    void OnSecond() override;

    bool IsEditorOpen() const override { return isEditing(); }
    void CloseEditor() override { SetEditor(nullptr); }
    void Reload() override;
    void ShowRule(std::optional<qint64> ruleId) override;
    std::optional<qint64> EditingRuleId() const override;

    // Starts a new rule named "New rule" with the next palette colour and sort order and the starter
    // warning.
    void AddRule();
    // Opens a copy of the row's rule in the editor; nothing without a row.
    void EditRule(GuardGroupRowViewModel* row);

signals:
    void isEmptyChanged();
    void editorChanged();
    void isEditingChanged();

private:
    void SetEditor(std::unique_ptr<RuleEditorViewModel> editor);
    void OpenEditor(GuardGroup group);
    RuleLimit RuleLimitFor(const GuardGroup& group);
    void RefreshLimits(const SettingsLockChangedMessage& message);
    void RefreshFigures();
    void RefreshToday();
    void ToggleRule(GuardGroupRowViewModel& row, bool enabled);
    QFuture<void> DeleteRule(GuardGroupRowViewModel& row);

    IGuardGroupService& m_service;
    ISettingsLockService& m_lock;
    IGuardActions& m_actions;
    EditorFactory m_editorFactory;
    ViewModelList* m_groups;
    LockBannerViewModel* m_lockBanner;
    bool m_isEmpty = true;
    std::unique_ptr<RuleEditorViewModel> m_editor;
    SlowTick m_slowTick;
    RelayCommand* m_addRuleCommand = nullptr;
    RelayCommand* m_editRuleCommand = nullptr;
};

} // namespace qv

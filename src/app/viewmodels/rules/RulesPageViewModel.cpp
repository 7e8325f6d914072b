#include "RulesPageViewModel.h"

#include "GuardGroupRowViewModel.h"
#include "MembersSectionViewModel.h"
#include "RuleEditorViewModel.h"
#include "RuleTodayViewModel.h"
#include "common/Log.h"
#include "guard/GroupConfig.h"
#include "guard/GroupStatus.h"
#include "guard/RuleColors.h"
#include "services/IGuardActions.h"
#include "services/IGuardGroupService.h"
#include "services/ISettingsLockService.h"
#include "services/Messenger.h"
#include "services/SettingsLockChangedMessage.h"
#include "services/SettingsLockScopes.h"
#include "viewmodels/LockBannerViewModel.h"
#include "viewmodels/RelayCommand.h"

#include <QFuture>
#include <QHash>
#include <algorithm>
#include <utility>

namespace qv {

RulesPageViewModel::RulesPageViewModel(IGuardGroupService& groups, IAppSettingsService& settings, Messenger& messenger,
    ISettingsLockService& lock, IGuardActions& actions, EditorFactory editorFactory, QObject* parent)
    : ViewModelBase(parent)
    , m_service(groups)
    , m_lock(lock)
    , m_actions(actions)
    , m_editorFactory(std::move(editorFactory))
    , m_groups(new ViewModelList(this))
    , m_lockBanner(new LockBannerViewModel(lock, settings, messenger, this))
{
    messenger.Register<SettingsLockChangedMessage>(this, &RulesPageViewModel::RefreshLimits);
    Reload();
}

RulesPageViewModel::~RulesPageViewModel()
{
    if (m_editor) {
        m_editor->Close();
    }
}

ViewModelBase* RulesPageViewModel::editor() const
{
    return m_editor.get();
}

ICommand* RulesPageViewModel::addRuleCommand()
{
    return MakeOnce(
        m_addRuleCommand, QStringLiteral("add rule failed"), [this](const QVariant&) { AddRule(); }, {}, this);
}

ICommand* RulesPageViewModel::editRuleCommand()
{
    return MakeOnce(
        m_editRuleCommand, QStringLiteral("open rule failed"),
        [this](const QVariant& row) { EditRule(qobject_cast<GuardGroupRowViewModel*>(row.value<QObject*>())); }, {},
        this);
}

ViewModelBase* RulesPageViewModel::scrollTarget()
{
    return m_editor ? static_cast<ViewModelBase*>(m_editor.get()) : this;
}

std::optional<qint64> RulesPageViewModel::EditingRuleId() const
{
    return m_editor ? m_editor->RuleId() : std::nullopt;
}

void RulesPageViewModel::SetEditor(std::unique_ptr<RuleEditorViewModel> editor)
{
    if (editor == nullptr && m_editor == nullptr) {
        return;
    }
    std::unique_ptr<RuleEditorViewModel> previous = std::exchange(m_editor, std::move(editor));
    if (previous) {
        previous->Close();
    }
    emit editorChanged();
    emit isEditingChanged();
    emit scrollTargetChanged();
    // The previous editor goes after the notifications, so that nothing bound to it reads a dead object.
    if (previous) {
        previous.release()->deleteLater();
    }
}

void RulesPageViewModel::Reload()
{
    // Rows go out one by one so that the list's view lets go of each before it is deleted.
    while (m_groups->count() > 0) {
        m_groups->Remove(m_groups->at(m_groups->count() - 1));
    }
    for (GuardGroup& group : m_service.GetAll()) {
        const RuleLimit limit = RuleLimitFor(group);
        auto* row = new GuardGroupRowViewModel(
            std::move(group), [this](GuardGroupRowViewModel& r, bool enabled) { ToggleRule(r, enabled); },
            [this](GuardGroupRowViewModel& r) { return DeleteRule(r); });
        row->ApplyLimit(limit);
        m_groups->Append(row);
    }
    SetProperty(m_isEmpty, m_groups->count() == 0, { "isEmpty" });
    RefreshToday();
}

RuleLimit RulesPageViewModel::RuleLimitFor(const GuardGroup& group)
{
    const std::optional<GuardGroup> baseline = m_lock.LimitFor(SettingsLockScopes::Rule(group.Id), group.Clone());
    return baseline ? RuleLimit::From(*baseline) : RuleLimit::None();
}

void RulesPageViewModel::RefreshLimits(const SettingsLockChangedMessage& /*message*/)
{
    QHash<qint64, GuardGroup> stored;
    for (GuardGroup& group : m_service.GetAll()) {
        const qint64 id = group.Id;
        stored.insert(id, std::move(group));
    }
    const QList<QObject*>& rows = m_groups->rows();
    const bool sameSet = stored.size() == rows.size() && std::all_of(rows.begin(), rows.end(), [&](QObject* row) {
        return stored.contains(static_cast<GuardGroupRowViewModel*>(row)->Group().Id);
    });
    if (!sameSet) {
        Reload();
        return;
    }
    for (QObject* object : rows) {
        auto* row = static_cast<GuardGroupRowViewModel*>(object);
        row->ApplyLimit(RuleLimitFor(stored.value(row->Group().Id)));
    }
}

void RulesPageViewModel::AddRule()
{
    const QList<GuardGroup> stored = m_service.GetAll();
    GuardGroup group;
    group.Name = QStringLiteral("New rule");
    group.Color = RuleColors::ForNewRule(stored.size());
    int sortOrder = 0;
    for (const GuardGroup& existing : stored) {
        sortOrder = std::max(sortOrder, existing.SortOrder + 1);
    }
    group.SortOrder = sortOrder;
    group.Config = GroupConfig::WithStarterRule();
    if (m_editorFactory) {
        OpenEditor(std::move(group));
        return;
    }
    // Without an editor the new rule is stored as it is and shows in the list.
    m_service.Save(group);
    Reload();
}

void RulesPageViewModel::EditRule(GuardGroupRowViewModel* row)
{
    if (row != nullptr) {
        OpenEditor(row->Group().Clone());
    }
}

void RulesPageViewModel::OpenEditor(GuardGroup group)
{
    if (!m_editorFactory) {
        return;
    }
    SetEditor(m_editorFactory(std::move(group)));
    RefreshToday();
}

void RulesPageViewModel::ShowRule(std::optional<qint64> ruleId)
{
    if (ruleId) {
        if (EditingRuleId() == ruleId) {
            return;
        }
        if (std::optional<GuardGroup> group = m_service.GetById(*ruleId); group && m_editorFactory) {
            OpenEditor(group->Clone());
            return;
        }
    } else if (!m_editor) {
        return;
    }
    SetEditor(nullptr);
    Reload();
}

void RulesPageViewModel::OnShown()
{
    RefreshFigures();
    m_slowTick.Reset();
}

void RulesPageViewModel::OnSecond()
{
    if (m_slowTick.Next()) {
        RefreshFigures();
    }
}

void RulesPageViewModel::RefreshFigures()
{
    if (m_editor) {
        m_editor->members()->RefreshUsage();
    }
    RefreshToday();
}

void RulesPageViewModel::RefreshToday()
{
    QHash<qint64, GroupStatus> statuses;
    for (GroupStatus& status : m_actions.GetStatus()) {
        if (status.Group) {
            statuses.insert(status.Group->Id, std::move(status));
        }
    }
    const auto figuresOf = [&statuses](const GuardGroup& group) -> std::optional<RuleTodayViewModel> {
        const auto found = statuses.constFind(group.Id);
        if (!group.Enabled || found == statuses.constEnd()) {
            return std::nullopt;
        }
        return RuleTodayViewModel::From(*found);
    };
    // The rows are not refreshed while the editor is shown; they are rebuilt when it closes.
    if (m_editor) {
        m_editor->SetToday(figuresOf(m_editor->Group()));
        return;
    }
    for (QObject* object : m_groups->rows()) {
        auto* row = static_cast<GuardGroupRowViewModel*>(object);
        row->SetToday(figuresOf(row->Group()));
    }
}

void RulesPageViewModel::ToggleRule(GuardGroupRowViewModel& row, bool enabled)
{
    try {
        const GuardGroup before = row.Group().Clone();
        GuardGroup after = row.Group().Clone();
        after.Enabled = enabled;
        m_service.Save(after);
        row.Group().Enabled = enabled;
        m_lock.Record(SettingsLockScopes::Rule(row.Group().Id), before, after);
        row.ApplyLimit(RuleLimitFor(row.Group()));
        RefreshToday();
    } catch (...) {
        Log::Error(QStringLiteral("toggle rule failed"), std::current_exception());
        row.SetEnabledSilently(!enabled);
    }
}

QFuture<void> RulesPageViewModel::DeleteRule(GuardGroupRowViewModel& row)
{
    try {
        const qint64 id = row.Group().Id;
        m_service.Delete(id);
        m_lock.Forget(SettingsLockScopes::Rule(id));
        // Reload drops this row; it is deleted later, after the button's click has returned.
        Reload();
    } catch (...) {
        Log::Error(QStringLiteral("delete rule failed"), std::current_exception());
    }
    return QtFuture::makeReadyFuture();
}

} // namespace qv

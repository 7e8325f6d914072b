#pragma once

#include "RestrictSectionViewModel.h"
#include "RuleTodayViewModel.h"
#include "WarnSectionViewModel.h"
#include "guard/GuardGroup.h"
#include "locking/RuleLimit.h"
#include "viewmodels/ICommand.h"
#include "viewmodels/ViewModelBase.h"

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace qv {

class DailyUsageBreakdown;
class IAppSettingsService;
class IClock;
class IGuardGroupService;
class IMemberUsageService;
class ISettingsLockService;
class LockBannerViewModel;
class MembersSectionViewModel;
class Messenger;
class RelayCommand;
class ViewModelList;
struct SettingsLockChangedMessage;

// The editor of one rule: its name, colour and switch, its members, its warning and its block, and
// status cards that sum up what the warning and block do. Every change stores the whole group at once through the
// rule-group service and is reported to the settings lock under the rule's scope; while the settings are locked, the
// rule's baseline decides whether it may be switched off, which members stay and how far the warning
// and block may go. A new rule (id 0) is
// stored by its first change. UI thread only.
class RuleEditorViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the rules page")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool canToggleEnabled READ canToggleEnabled NOTIFY canToggleEnabledChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(qv::ViewModelList* statusRows READ statusRows CONSTANT)
    Q_PROPERTY(bool hasStatus READ hasStatus NOTIFY hasStatusChanged)
    Q_PROPERTY(qv::RuleTodayViewModel today READ today NOTIFY todayChanged)
    Q_PROPERTY(bool hasToday READ hasToday NOTIFY todayChanged)
    Q_PROPERTY(qv::LockBannerViewModel* lockBanner READ lockBanner CONSTANT)
    Q_PROPERTY(qv::MembersSectionViewModel* members READ members CONSTANT)
    Q_PROPERTY(qv::WarnSectionViewModel* warn READ warn CONSTANT)
    Q_PROPERTY(qv::RestrictSectionViewModel* restrict READ restrict CONSTANT)
    Q_PROPERTY(QStringList palette READ palette CONSTANT)
    Q_PROPERTY(qv::ICommand* selectColorCommand READ selectColorCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* backCommand READ backCommand CONSTANT)

public:
    static constexpr const char* kUntitled = "Untitled rule";

    // Everything but the group must outlive the editor.
    RuleEditorViewModel(GuardGroup group, IGuardGroupService& groups, IMemberUsageService& memberUsage,
        IAppSettingsService& settings, Messenger& messenger, ISettingsLockService& lock, DailyUsageBreakdown& breakdown,
        const IClock& clock, QObject* parent = nullptr);
    ~RuleEditorViewModel() override;

    // The seven rule colours the editor offers, in order.
    static const QStringList& Palette();

    QString name() const { return m_name; }
    // Stores a trimmed, never blank name; a value that is not clean is replaced by its clean form.
    void setName(const QString& value);
    QString color() const { return m_color; }
    void setColor(const QString& value);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool value);
    bool canToggleEnabled() const { return !m_enabled || m_limit.CanDisable; }
    // Empty after a good save, else "Couldn't save: " and the error.
    QString status() const { return m_status.value_or(QString()); }
    ViewModelList* statusRows() const { return m_statusRows; }
    bool hasStatus() const { return m_hasStatus; }
    // A default record while there are no figures.
    RuleTodayViewModel today() const { return m_today.value_or(RuleTodayViewModel {}); }
    bool hasToday() const { return m_today.has_value(); }
    const std::optional<RuleTodayViewModel>& Today() const { return m_today; }
    // Set by the rules page; an equal record raises nothing.
    void SetToday(std::optional<RuleTodayViewModel> value);
    LockBannerViewModel* lockBanner() const { return m_lockBanner; }
    MembersSectionViewModel* members() const { return m_members; }
    // The warning and the block of the rule's config.
    WarnSectionViewModel* warn() const { return m_warn; }
    RestrictSectionViewModel* restrict() const { return m_restrict; }
    QStringList palette() const { return Palette(); }
    // Parameter: the colour text.
    ICommand* selectColorCommand();
    ICommand* backCommand();

    // The group's id once it is stored, else none.
    std::optional<qint64> RuleId() const;
    // The group under edit, as the editor holds it.
    const GuardGroup& Group() const { return m_group; }

    // Sends the way back to the list; stores nothing.
    void Back();
    // Ends the editor's and its sections' registrations with the messenger.
    void Close();

signals:
    void nameChanged();
    void colorChanged();
    void enabledChanged();
    void canToggleEnabledChanged();
    void statusChanged();
    void hasStatusChanged();
    void todayChanged();

private:
    void OnChanged();
    // A change of the block may change the warning's longest repeat.
    void OnBlockChanged();
    void Persist();
    void RefreshLimits(const SettingsLockChangedMessage& message);
    void RefreshLimits();
    void RebuildStatus();
    void SetStatus(std::optional<QString> value);

    GuardGroup m_group;
    IGuardGroupService& m_groups;
    Messenger& m_messenger;
    ISettingsLockService& m_lock;
    // The group as last stored: the value before that the settings lock is given on each save.
    GuardGroup m_saved;
    RuleLimit m_limit = RuleLimit::None();
    QString m_name;
    QString m_color;
    bool m_enabled;
    std::optional<QString> m_status;
    ViewModelList* m_statusRows;
    bool m_hasStatus = false;
    std::optional<RuleTodayViewModel> m_today;
    LockBannerViewModel* m_lockBanner;
    MembersSectionViewModel* m_members;
    WarnSectionViewModel* m_warn;
    RestrictSectionViewModel* m_restrict;
    RelayCommand* m_selectColorCommand = nullptr;
    RelayCommand* m_backCommand = nullptr;
};

} // namespace qv

#include "RuleEditorViewModel.h"

#include "MembersSectionViewModel.h"
#include "StatusRowViewModel.h"
#include "common/StoredMinutes.h"
#include "guard/GroupConfig.h"
#include "guard/RuleColors.h"
#include "reporting/Format.h"
#include "services/IGuardGroupService.h"
#include "services/ISettingsLockService.h"
#include "services/Messenger.h"
#include "services/NavigateMessage.h"
#include "services/SettingsLockChangedMessage.h"
#include "services/SettingsLockScopes.h"
#include "viewmodels/LockBannerViewModel.h"
#include "viewmodels/RelayCommand.h"
#include "viewmodels/ViewModelList.h"

#include <exception>
#include <utility>

namespace qv {
namespace {

QString Minutes(const StoredMinutes& range, int minutes)
{
    return Format::Duration(range.Seconds(minutes));
}

} // namespace

RuleEditorViewModel::RuleEditorViewModel(GuardGroup group, IGuardGroupService& groups, IMemberUsageService& memberUsage,
    IAppSettingsService& settings, Messenger& messenger, ISettingsLockService& lock, DailyUsageBreakdown& breakdown,
    const IClock& clock, QObject* parent)
    : ViewModelBase(parent)
    , m_group(std::move(group))
    , m_groups(groups)
    , m_messenger(messenger)
    , m_lock(lock)
    , m_name(m_group.Name)
    , m_color(m_group.Color)
    , m_enabled(m_group.Enabled)
    , m_statusRows(new ViewModelList(this))
    , m_lockBanner(new LockBannerViewModel(lock, settings, messenger, this))
{
    if (m_group.Id > 0) {
        m_saved = m_group.Clone();
    } else {
        m_saved.Enabled = false;
    }
    m_members = new MembersSectionViewModel(
        m_group, memberUsage, breakdown, clock, [this] { OnChanged(); }, this);
    // The sections edit the config of m_group in place; it lives as long as the editor.
    m_warn = new WarnSectionViewModel(
        m_group.Config, QStringLiteral("Counts today's time on these apps and sites."), settings, messenger,
        [this] { OnChanged(); }, [this] { return m_group.Config.TargetMinutes(); }, this);
    // A block may come from the first minute (0), as the hint tells.
    m_restrict = new RestrictSectionViewModel(
        m_group.Config, QStringLiteral("A full-screen block until you leave."),
        QStringLiteral("Daily minutes before the block. 0 blocks immediately."), [this] { OnBlockChanged(); }, false, 0,
        this);
    messenger.Register<SettingsLockChangedMessage>(this,
        static_cast<void (RuleEditorViewModel::*)(const SettingsLockChangedMessage&)>(
            &RuleEditorViewModel::RefreshLimits));
    RebuildStatus();
    RefreshLimits();
}

RuleEditorViewModel::~RuleEditorViewModel() = default;

const QStringList& RuleEditorViewModel::Palette()
{
    return RuleColors::All();
}

std::optional<qint64> RuleEditorViewModel::RuleId() const
{
    return m_group.Id > 0 ? std::optional<qint64>(m_group.Id) : std::nullopt;
}

void RuleEditorViewModel::setName(const QString& value)
{
    if (m_name == value) {
        return;
    }
    m_name = value;
    const QString trimmed = value.trimmed();
    const QString clean = trimmed.isEmpty() ? QString::fromLatin1(kUntitled) : trimmed;
    if (clean != value) {
        // The clean form runs this again and is the one stored; the text bound to the name follows.
        setName(clean);
        return;
    }
    m_group.Name = clean;
    RebuildStatus();
    Persist();
    emit nameChanged();
}

void RuleEditorViewModel::setColor(const QString& value)
{
    if (m_color == value) {
        return;
    }
    m_color = value;
    m_group.Color = value;
    RebuildStatus();
    Persist();
    emit colorChanged();
}

void RuleEditorViewModel::setEnabled(bool value)
{
    if (m_enabled == value) {
        return;
    }
    m_enabled = value;
    m_group.Enabled = value;
    RebuildStatus();
    Persist();
    emit enabledChanged();
    emit canToggleEnabledChanged();
}

void RuleEditorViewModel::SetStatus(std::optional<QString> value)
{
    if (m_status == value) {
        return;
    }
    m_status = std::move(value);
    emit statusChanged();
}

void RuleEditorViewModel::SetToday(std::optional<RuleTodayViewModel> value)
{
    if (m_today == value) {
        return;
    }
    m_today = std::move(value);
    emit todayChanged();
}

ICommand* RuleEditorViewModel::selectColorCommand()
{
    return MakeOnce(
        m_selectColorCommand, QStringLiteral("select colour failed"),
        [this](const QVariant& colour) { setColor(colour.toString()); }, {}, this);
}

ICommand* RuleEditorViewModel::backCommand()
{
    return MakeOnce(
        m_backCommand, QStringLiteral("back to rules failed"), [this](const QVariant&) { Back(); }, {}, this);
}

void RuleEditorViewModel::Back()
{
    m_messenger.Send(NavigateMessage { QStringLiteral("rules") });
}

void RuleEditorViewModel::Close()
{
    m_messenger.Unregister(this);
    m_messenger.Unregister(m_warn);
    m_messenger.Unregister(m_lockBanner);
}

void RuleEditorViewModel::OnChanged()
{
    RebuildStatus();
    Persist();
}

void RuleEditorViewModel::OnBlockChanged()
{
    m_warn->RefitRepeat();
    RebuildStatus();
    Persist();
}

void RuleEditorViewModel::Persist()
{
    try {
        m_group.Id = m_groups.Save(m_group);
        GuardGroup after = m_group.Clone();
        m_lock.Record(SettingsLockScopes::Rule(m_group.Id), m_saved, after);
        m_saved = std::move(after);
        SetStatus(std::nullopt);
        RaiseSaved();
    } catch (const std::exception& error) {
        SetStatus(SaveFailed(QStringLiteral("save rule failed"), error));
    }
}

void RuleEditorViewModel::RefreshLimits(const SettingsLockChangedMessage& /*message*/)
{
    RefreshLimits();
}

void RuleEditorViewModel::RefreshLimits()
{
    std::optional<GuardGroup> stored = m_group.Id > 0 ? m_groups.GetById(m_group.Id) : std::nullopt;
    const GuardGroup& current = stored ? *stored : m_saved;
    const std::optional<GuardGroup> baseline = m_lock.LimitFor(SettingsLockScopes::Rule(m_group.Id), current);
    m_limit = baseline ? RuleLimit::From(*baseline) : RuleLimit::None();
    m_members->SetLimit(m_limit);
    m_members->Refresh();
    m_warn->ApplyLimit(m_limit.WarnRestrict);
    m_restrict->ApplyLimit(m_limit.WarnRestrict);
    emit canToggleEnabledChanged();
}

void RuleEditorViewModel::RebuildStatus()
{
    m_statusRows->Clear();
    const GroupConfig& config = m_group.Config;
    if (config.WarnEnabled) {
        QString sub = config.WarnRemindAgain
            ? QStringLiteral("then every ") + Minutes(StoredMinutes::WarnRepeat, config.WarnRepeatMin())
            : QStringLiteral("Once a day");
        if (config.WarnStyle == WarnStyle::FullScreen) {
            sub += QStringLiteral("  ·  Full screen");
        }
        m_statusRows->Append(new StatusRowViewModel(QStringLiteral("WARNS"),
            QStringLiteral("After ") + Minutes(StoredMinutes::WarnAfter, config.WarnAfterMin()), sub));
    }
    if (config.RestrictEnabled) {
        const QString main = config.RestrictAfterMinutes <= 0 ? QStringLiteral("From the first minute")
                                                              : QStringLiteral("After ")
                + Minutes(StoredMinutes::RestrictAfter, config.RestrictAfterMinutes) + QStringLiteral(" a day");
        m_statusRows->Append(new StatusRowViewModel(QStringLiteral("BLOCKS"), main, std::nullopt));
    }
    SetProperty(m_hasStatus, m_statusRows->count() > 0, { "hasStatus" });
}

} // namespace qv

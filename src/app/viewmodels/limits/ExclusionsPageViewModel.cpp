#include "ExclusionsPageViewModel.h"

#include "exclusions/ExclusionMatch.h"
#include "services/IAppSettingsService.h"
#include "services/ISettingsLockService.h"
#include "services/Messenger.h"
#include "services/SettingsLockChangedMessage.h"
#include "services/SettingsLockScopes.h"
#include "viewmodels/LockBannerViewModel.h"
#include "viewmodels/rules/MembersSectionViewModel.h"

#include <exception>
#include <optional>

namespace qv {

ExclusionsPageViewModel::ExclusionsPageViewModel(IAppSettingsService& settings, ISettingsLockService& lock,
    IMemberUsageService& usage, DailyUsageBreakdown& breakdown, const IClock& clock, Messenger& messenger,
    QObject* parent)
    : ViewModelBase(parent)
    , m_settings(settings)
    , m_lock(lock)
    , m_saved(settings.Exclusions())
    , m_lockBanner(new LockBannerViewModel(lock, settings, messenger, this))
    , m_members(nullptr)
{
    for (const ExcludedItem& item : m_saved.Items) {
        GuardMember member;
        member.MatchType = item.MatchType;
        member.Pattern = item.Pattern;
        m_scratch.Members.append(member);
    }
    m_members = new MembersSectionViewModel(
        m_scratch, usage, breakdown, clock, [this] { Persist(); }, this);
    RefreshLimit();
    messenger.Register<SettingsLockChangedMessage>(
        this, [](ExclusionsPageViewModel* page, const SettingsLockChangedMessage&) { page->RefreshLimit(); });
}

ExclusionsPageViewModel::~ExclusionsPageViewModel() = default;

void ExclusionsPageViewModel::setStatus(const QString& value)
{
    SetProperty(m_status, value, { "status" });
}

void ExclusionsPageViewModel::OnShown()
{
    m_members->RefreshUsage();
}

void ExclusionsPageViewModel::OnSecond() { }

void ExclusionsPageViewModel::Persist()
{
    ExclusionList list;
    list.Items.clear();
    for (const GuardMember& member : m_scratch.Members) {
        list.Items.append(ExcludedItem { member.MatchType, member.Pattern });
    }
    try {
        m_settings.SetExclusions(list);
        m_settings.ApplyRuntime();
        setStatus(QString());
        RaiseSaved();
    } catch (const std::exception& error) {
        setStatus(SaveFailed(QStringLiteral("save exclusions failed"), error));
        return;
    }
    m_lock.Record(SettingsLockScopes::Exclusions(), m_saved, list);
    m_saved = std::move(list);
}

void ExclusionsPageViewModel::RefreshLimit()
{
    const std::optional<ExclusionList> baseline = m_lock.LimitFor(SettingsLockScopes::Exclusions(), m_saved);
    if (baseline) {
        m_members->SetCanAdd([baseline = *baseline](MatchType type, const QString& pattern) {
            return ExclusionMatch::Contains(baseline, type, pattern);
        });
    } else {
        m_members->SetCanAdd([](MatchType, const QString&) { return true; });
    }
    m_members->Refresh();
}

} // namespace qv

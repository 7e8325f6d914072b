#include "MembersSectionViewModel.h"

#include "MemberRowViewModel.h"
#include "MemberSuggestionViewModel.h"
#include "common/Log.h"
#include "common/PlatformNames.h"
#include "common/TimeProviderExtensions.h"
#include "matching/CompiledRegex.h"
#include "reporting/DailyUsageBreakdown.h"
#include "reporting/Format.h"
#include "services/IMemberUsageService.h"
#include "viewmodels/RelayCommand.h"
#include "viewmodels/ViewModelList.h"

#include <QUrl>
#include <algorithm>
#include <array>
#include <utility>

namespace qv {
namespace {

struct Kind {
    QString label;
    QString watermark;
    MatchType type;
};

// The exact-app kind reads as this build's platform names its apps.
const std::array<Kind, 5>& kinds()
{
    static const std::array<Kind, 5> table { {
        { QStringLiteral("Website"), QStringLiteral("e.g. youtube.com"), MatchType::Website },
        { PlatformNames::AppKindLabel(), PlatformNames::AppKindWatermark(), MatchType::AppExact },
        { QStringLiteral("App name contains"), QStringLiteral("e.g. steam"), MatchType::AppContains },
        { QStringLiteral("Window title contains"), QStringLiteral("e.g. Shorts"), MatchType::TitleContains },
        { QStringLiteral("Window title regex"), QStringLiteral("e.g. (Shorts|Reels)"), MatchType::TitleRegex },
    } };
    return table;
}

constexpr int kDaySites = 10;
constexpr int kDayApps = 12;

const Kind& KindAt(int index)
{
    const std::array<Kind, 5>& all = kinds();
    return all.at(static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(all.size()) - 1)));
}

// The same entry of a list, whatever ids a save has given it since.
bool SameEntry(const GuardMember& a, const GuardMember& b)
{
    return a.MatchType == b.MatchType && a.Pattern == b.Pattern;
}

} // namespace

MembersSectionViewModel::MembersSectionViewModel(GuardGroup& group, IMemberUsageService& usage,
    DailyUsageBreakdown& breakdown, const IClock& clock, std::function<void()> changed, QObject* parent)
    : ViewModelBase(parent)
    , m_group(group)
    , m_usage(usage)
    , m_changed(std::move(changed))
    , m_sites(new ViewModelList(this))
    , m_apps(new ViewModelList(this))
    , m_usedToday(new ViewModelList(this))
{
    try {
        const DailyUsage day = breakdown.ForDay(TimeProviderExtensions::Today(clock), kDayApps);
        for (const AppUsageRow& row : day.Sites) {
            if (m_daySites.size() >= kDaySites) {
                break;
            }
            if (row.Site && row.Site->contains(QLatin1Char('.')) && !m_daySites.contains(*row.Site)) {
                m_daySites.append(*row.Site);
            }
        }
        for (const AppUsageRow& row : day.Apps) {
            if (m_dayApps.size() >= kDayApps) {
                break;
            }
            m_dayApps.append(row.App);
        }
    } catch (...) {
        Log::Error(QStringLiteral("day usage suggestions failed"), std::current_exception());
        m_daySites.clear();
        m_dayApps.clear();
    }
    Refresh();
}

MembersSectionViewModel::~MembersSectionViewModel() = default;

QStringList MembersSectionViewModel::kindLabels() const
{
    QStringList labels;
    for (const Kind& kind : kinds()) {
        labels.append(kind.label);
    }
    return labels;
}

MatchType MembersSectionViewModel::SelectedType() const
{
    return KindAt(m_selectedKindIndex).type;
}

QString MembersSectionViewModel::patternWatermark() const
{
    return KindAt(m_selectedKindIndex).watermark;
}

void MembersSectionViewModel::setSelectedKindIndex(int value)
{
    if (m_selectedKindIndex == value) {
        return;
    }
    const QString watermark = patternWatermark();
    m_selectedKindIndex = value;
    SetPatternError(std::nullopt);
    RefreshUsedToday();
    emit selectedKindIndexChanged();
    if (patternWatermark() != watermark) {
        emit patternWatermarkChanged();
    }
}

void MembersSectionViewModel::setPatternText(const QString& value)
{
    if (m_patternText == value) {
        return;
    }
    m_patternText = value;
    SetPatternError(std::nullopt);
    emit patternTextChanged();
}

void MembersSectionViewModel::SetPatternError(std::optional<QString> value)
{
    if (m_patternError == value) {
        return;
    }
    const bool had = hasPatternError();
    m_patternError = std::move(value);
    emit patternErrorChanged();
    if (had != hasPatternError()) {
        emit hasPatternErrorChanged();
    }
}

ICommand* MembersSectionViewModel::addCustomCommand()
{
    return MakeOnce(
        m_addCustomCommand, QStringLiteral("add member failed"), [this](const QVariant&) { AddCustom(); }, {}, this);
}

ICommand* MembersSectionViewModel::addSuggestionCommand()
{
    return MakeOnce(
        m_addSuggestionCommand, QStringLiteral("add member failed"),
        [this](const QVariant& suggestion) {
            AddSuggestion(qobject_cast<MemberSuggestionViewModel*>(suggestion.value<QObject*>()));
        },
        {}, this);
}

ICommand* MembersSectionViewModel::removeCommand()
{
    return MakeOnce(
        m_removeCommand, QStringLiteral("remove member failed"),
        [this](const QVariant& row) { Remove(qobject_cast<MemberRowViewModel*>(row.value<QObject*>())); }, {}, this);
}

MemberUsageCalculator::Table MembersSectionViewModel::UsageByMember()
{
    try {
        return m_usage.ForGroup(m_group);
    } catch (...) {
        Log::Error(QStringLiteral("member usage failed"), std::current_exception());
        return {};
    }
}

QString MembersSectionViewModel::UsageLabelOf(const MemberUsageCalculator::Table& table, qsizetype position) const
{
    if (position < 0 || position >= m_group.Members.size()) {
        return {};
    }
    const GuardMember& member = m_group.Members.at(position);
    // The table comes in member order; an equal member found elsewhere stands for it when the table
    // was made over a list of another shape.
    const auto at = static_cast<std::size_t>(position);
    if (at < table.size() && SameEntry(table[at].first, member)) {
        return table[at].second.Label();
    }
    const auto found
        = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return SameEntry(entry.first, member); });
    return found == table.end() ? MemberUsage {}.Label() : found->second.Label();
}

void MembersSectionViewModel::Refresh()
{
    const MemberUsageCalculator::Table usage = UsageByMember();
    m_sites->Clear();
    m_apps->Clear();
    for (qsizetype i = 0; i < m_group.Members.size(); ++i) {
        const GuardMember& member = m_group.Members.at(i);
        const bool canRemove = !m_limit.MemberKeys.contains(RuleLimit::Key(member));
        auto* row = new MemberRowViewModel(member, i, UsageLabelOf(usage, i), canRemove);
        (member.MatchType == MatchType::Website ? m_sites : m_apps)->Append(row);
    }
    RefreshUsedToday();
    SetProperty(m_isEmpty, m_group.Members.isEmpty(), { "isEmpty" });
    SetProperty(m_hasSites, m_sites->count() > 0, { "hasSites" });
    SetProperty(m_hasApps, m_apps->count() > 0, { "hasApps" });
    SetProperty(m_hasBoth, m_hasSites && m_hasApps, { "hasBoth" });
}

void MembersSectionViewModel::RefreshUsage()
{
    const MemberUsageCalculator::Table usage = UsageByMember();
    for (ViewModelList* list : { m_sites, m_apps }) {
        for (QObject* object : list->rows()) {
            auto* row = static_cast<MemberRowViewModel*>(object);
            row->SetUsageLabel(UsageLabelOf(usage, row->Position()));
        }
    }
}

void MembersSectionViewModel::RefreshUsedToday()
{
    m_usedToday->Clear();
    const auto allowed = [this](MatchType type, const QString& pattern) {
        return !Has(type, pattern) && (!m_canAdd || m_canAdd(type, pattern));
    };
    if (SelectedType() == MatchType::Website) {
        for (const QString& site : std::as_const(m_daySites)) {
            if (allowed(MatchType::Website, site)) {
                m_usedToday->Append(new MemberSuggestionViewModel(site, MatchType::Website, site));
            }
        }
    } else {
        for (const QString& app : std::as_const(m_dayApps)) {
            if (allowed(MatchType::AppExact, app)) {
                m_usedToday->Append(new MemberSuggestionViewModel(Format::FriendlyApp(app), MatchType::AppExact, app));
            }
        }
    }
    SetProperty(m_hasUsedToday, m_usedToday->count() > 0, { "hasUsedToday" });
}

bool MembersSectionViewModel::Has(MatchType type, const QString& pattern) const
{
    return std::any_of(m_group.Members.begin(), m_group.Members.end(), [&](const GuardMember& member) {
        return member.MatchType == type && member.Pattern.compare(pattern, Qt::CaseInsensitive) == 0;
    });
}

bool MembersSectionViewModel::AddMember(MatchType type, const QString& pattern)
{
    if (!Has(type, pattern)) {
        if (m_canAdd && !m_canAdd(type, pattern)) {
            SetPatternError(QString::fromLatin1(kLockedMessage));
            return false;
        }
        m_group.Members.append(GuardMember { .GroupId = m_group.Id, .MatchType = type, .Pattern = pattern });
    }
    Refresh();
    if (m_changed) {
        m_changed();
    }
    return true;
}

void MembersSectionViewModel::AddCustom()
{
    QString text = m_patternText.trimmed();
    if (text.isEmpty()) {
        return;
    }
    const MatchType type = SelectedType();
    switch (type) {
    case MatchType::Website:
        text = CleanSite(text);
        break;
    case MatchType::AppExact:
        text = PlatformNames::TypedAppName(text);
        break;
    case MatchType::TitleRegex:
        // The same compilation as the matcher's, which searches with its time limit.
        if (CompiledRegex::Compile(text, CompiledRegex::Syntax::User, /*ignoreCase=*/true) == nullptr) {
            SetPatternError(QString::fromLatin1(kRegexMessage));
            return;
        }
        break;
    case MatchType::AppContains:
    case MatchType::TitleContains:
        break;
    }
    if (AddMember(type, text)) {
        setPatternText(QString());
        setSelectedKindIndex(0);
    }
}

void MembersSectionViewModel::AddSuggestion(const MemberSuggestionViewModel* suggestion)
{
    if (suggestion != nullptr) {
        // The chip goes with the refresh; its values are taken first.
        const MatchType type = suggestion->Type();
        const QString pattern = suggestion->Pattern();
        AddMember(type, pattern);
    }
}

void MembersSectionViewModel::Remove(const MemberRowViewModel* row)
{
    if (row == nullptr) {
        return;
    }
    const qsizetype at = row->Position();
    if (at < 0 || at >= m_group.Members.size() || !SameEntry(m_group.Members.at(at), row->Member())) {
        // A row left over from before the list changed names nothing that is still there.
        return;
    }
    m_group.Members.removeAt(at);
    Refresh();
    if (m_changed) {
        m_changed();
    }
}

QString MembersSectionViewModel::CleanSite(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QString address = trimmed.contains(QLatin1String("://")) ? trimmed : QStringLiteral("https://") + trimmed;
    const QUrl url(address, QUrl::StrictMode);
    QString result = trimmed;
    if (url.isValid() && !url.isRelative() && url.host().contains(QLatin1Char('.'))) {
        result = url.host();
    }
    if (result.size() >= 4 && result.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
        result.remove(0, 4);
    }
    return result;
}

} // namespace qv

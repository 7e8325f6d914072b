#include "MemberRowViewModel.h"

#include "reporting/Format.h"

#include <utility>

namespace qv {

MemberRowViewModel::MemberRowViewModel(
    GuardMember member, qsizetype position, QString usageLabel, bool canRemove, QObject* parent)
    : QObject(parent)
    , m_member(std::move(member))
    , m_position(position)
    , m_usageLabel(std::move(usageLabel))
    , m_canRemove(canRemove)
{
    switch (m_member.MatchType) {
    case MatchType::Website:
        m_title = m_member.Pattern;
        break;
    case MatchType::AppExact:
        m_title = Format::FriendlyApp(m_member.Pattern);
        m_sub = m_member.Pattern;
        break;
    case MatchType::AppContains:
    case MatchType::TitleContains:
    case MatchType::TitleRegex:
        m_title = m_member.Describe();
        break;
    }
}

void MemberRowViewModel::SetUsageLabel(const QString& value)
{
    if (m_usageLabel == value) {
        return;
    }
    const bool had = hasUsage();
    m_usageLabel = value;
    emit usageLabelChanged();
    if (had != hasUsage()) {
        emit hasUsageChanged();
    }
}

} // namespace qv

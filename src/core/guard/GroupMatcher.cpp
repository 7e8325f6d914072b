#include "guard/GroupMatcher.h"

#include "matching/PatternMatcher.h"

#include <utility>

namespace qv {

GroupMatcher::GroupMatcher(QList<GuardGroup> groups)
    : m_groups(std::move(groups))
{
}

bool GroupMatcher::Matches(const GuardMember& member, const QString& app, const QString& title)
{
    return PatternMatcher::IsMatch(member.MatchType, member.Pattern, app, title);
}

bool GroupMatcher::Claims(const GuardGroup& group, const QString& app, const QString& title)
{
    for (const GuardMember& member : group.Members) {
        if (Matches(member, app, title)) {
            return true;
        }
    }
    return false;
}

QList<GuardMember> GroupMatcher::MatchingMembers(const GuardGroup& group, const QString& app, const QString& title)
{
    QList<GuardMember> matching;
    for (const GuardMember& member : group.Members) {
        if (Matches(member, app, title)) {
            matching.append(member);
        }
    }
    return matching;
}

std::vector<const GuardGroup*> GroupMatcher::MatchAll(const QString& app, const QString& title) const
{
    std::vector<const GuardGroup*> matched;
    for (const GuardGroup& group : std::as_const(m_groups)) {
        if (group.Enabled && Claims(group, app, title)) {
            matched.push_back(&group);
        }
    }
    return matched;
}

RuleCover GroupMatcher::CoverOf(const QString& app, const QString& title) const
{
    RuleCover cover = RuleCover::None;
    for (const GuardGroup& group : std::as_const(m_groups)) {
        if (!group.Enabled) {
            continue;
        }
        for (const GuardMember& member : group.Members) {
            if (!Matches(member, app, title)) {
                continue;
            }
            if (member.MatchType == MatchType::AppExact || member.MatchType == MatchType::AppContains) {
                return RuleCover::WholeApp;
            }
            cover = RuleCover::SomeWindows;
        }
    }
    return cover;
}

} // namespace qv

#include "guard/GroupMatcher.h"

#include "matching/PatternMatcher.h"

#include <algorithm>
#include <utility>

namespace qv {

GroupMatcher::GroupMatcher(QList<GuardGroup> groups)
    : m_groups(std::move(groups))
{
    m_patterns.reserve(static_cast<std::size_t>(m_groups.size()));
    for (const GuardGroup& group : std::as_const(m_groups)) {
        std::vector<PreparedPattern>& patterns = m_patterns.emplace_back();
        patterns.reserve(static_cast<std::size_t>(group.Members.size()));
        for (const GuardMember& member : group.Members) {
            patterns.emplace_back(member.MatchType, member.Pattern);
        }
    }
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
    return Claiming(MatchSubject(app, title), /*enabledOnly=*/true);
}

std::vector<const GuardGroup*> GroupMatcher::ClaimAll(const QString& app, const QString& title) const
{
    return Claiming(MatchSubject(app, title), /*enabledOnly=*/false);
}

std::vector<const GuardGroup*> GroupMatcher::Claiming(const MatchSubject& subject, bool enabledOnly) const
{
    std::vector<const GuardGroup*> claiming;
    for (std::size_t i = 0; i < m_patterns.size(); ++i) {
        const GuardGroup& group = m_groups.at(static_cast<qsizetype>(i));
        if (enabledOnly && !group.Enabled) {
            continue;
        }
        const std::vector<PreparedPattern>& patterns = m_patterns[i];
        if (std::any_of(patterns.cbegin(), patterns.cend(),
                [&](const PreparedPattern& pattern) { return pattern.Matches(subject); })) {
            claiming.push_back(&group);
        }
    }
    return claiming;
}

RuleCover GroupMatcher::CoverOf(const QString& app, const QString& title) const
{
    const MatchSubject subject(app, title);
    RuleCover cover = RuleCover::None;
    for (std::size_t i = 0; i < m_patterns.size(); ++i) {
        if (!m_groups.at(static_cast<qsizetype>(i)).Enabled) {
            continue;
        }
        for (const PreparedPattern& pattern : m_patterns[i]) {
            if (!pattern.Matches(subject)) {
                continue;
            }
            if (pattern.Type() == MatchType::AppExact || pattern.Type() == MatchType::AppContains) {
                return RuleCover::WholeApp;
            }
            cover = RuleCover::SomeWindows;
        }
    }
    return cover;
}

bool GroupMatcher::AnyEnabled(const MatchSubject& subject, bool appPatterns) const
{
    for (std::size_t i = 0; i < m_patterns.size(); ++i) {
        if (!m_groups.at(static_cast<qsizetype>(i)).Enabled) {
            continue;
        }
        for (const PreparedPattern& pattern : m_patterns[i]) {
            const bool appPattern = pattern.Type() == MatchType::AppExact || pattern.Type() == MatchType::AppContains;
            if (appPattern == appPatterns && pattern.Matches(subject)) {
                return true;
            }
        }
    }
    return false;
}

bool GroupMatcher::CoversApp(const QString& app) const
{
    return AnyEnabled(MatchSubject(app, QString()), /*appPatterns=*/true);
}

bool GroupMatcher::CoversTitle(const QString& title, bool browser) const
{
    return AnyEnabled(MatchSubject(QString(), title, browser), /*appPatterns=*/false);
}

} // namespace qv

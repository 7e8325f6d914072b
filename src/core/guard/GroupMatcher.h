#pragma once

#include "guard/GuardGroup.h"
#include "guard/GuardMember.h"
#include "guard/RuleEnums.h"
#include "matching/PreparedPattern.h"

#include <QList>
#include <QString>
#include <vector>

namespace qv {

// Which rule groups, and which of their members, claim an app (process file name) and window title.
// Built over a list of groups that it keeps unchanged for its whole life, with every member's pattern
// prepared once; every operation only reads, so one matcher may be used from any number of threads at
// once.
class GroupMatcher {
public:
    // A matcher over no groups.
    GroupMatcher() = default;
    explicit GroupMatcher(QList<GuardGroup> groups);

    // The groups the matcher was built over, in their list order.
    const QList<GuardGroup>& Groups() const { return m_groups; }

    // Whether the member's pattern matches the app and title.
    static bool Matches(const GuardMember& member, const QString& app, const QString& title);
    // Whether any member of the group matches; the group's Enabled flag is not looked at.
    static bool Claims(const GuardGroup& group, const QString& app, const QString& title);
    // The members that match, in member order.
    static QList<GuardMember> MatchingMembers(const GuardGroup& group, const QString& app, const QString& title);

    // The enabled groups that claim the app and title, in list order. The pointers point into this
    // matcher's own list and stay valid for as long as the matcher lives.
    std::vector<const GuardGroup*> MatchAll(const QString& app, const QString& title) const;
    // Every group that claims the app and title, enabled or not, in list order; pointers as MatchAll.
    std::vector<const GuardGroup*> ClaimAll(const QString& app, const QString& title) const;

    // How far the members of the enabled groups cover the app: WholeApp as soon as an app member
    // matches, SomeWindows when only title or website members match, None when nothing matches.
    RuleCover CoverOf(const QString& app, const QString& title) const;
    // CoverOf in two parts, for callers that meet each app and each title many times: whether an app
    // member of an enabled group matches the app (WholeApp), and else whether a title or website member
    // of one matches the title (SomeWindows; website members only when the app is a known browser).
    bool CoversApp(const QString& app) const;
    bool CoversTitle(const QString& title, bool browser) const;

private:
    std::vector<const GuardGroup*> Claiming(const MatchSubject& subject, bool enabledOnly) const;
    // Whether a pattern of an enabled group whose kind looks at the app (or, without appPatterns, at the
    // title) matches the subject.
    bool AnyEnabled(const MatchSubject& subject, bool appPatterns) const;

    QList<GuardGroup> m_groups; // never changed after construction, so pointers into it stay valid
    std::vector<std::vector<PreparedPattern>> m_patterns; // per group, per member, in list order
};

} // namespace qv

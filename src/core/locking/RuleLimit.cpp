#include "locking/RuleLimit.h"

#include "guard/GuardGroup.h"
#include "guard/GuardMember.h"

namespace qv {

RuleLimit RuleLimit::From(const GuardGroup& baseline)
{
    if (baseline.Id == 0) {
        return None();
    }
    RuleLimit limit;
    for (const GuardMember& member : baseline.Members) {
        limit.MemberKeys.insert(Key(member));
    }
    limit.WarnRestrict = WarnRestrictLimit::From(baseline.Config, baseline.Config.WarnRemindAgain);
    limit.CanDisable = !baseline.Enabled;
    limit.CanDelete = false;
    return limit;
}

const RuleLimit& RuleLimit::None()
{
    static const RuleLimit none;
    return none;
}

QString RuleLimit::Key(const GuardMember& member)
{
    // QString::toLower applies the Unicode case mapping, independent of the current locale.
    return matchTypeName(member.MatchType) + QLatin1Char('|') + member.Pattern.trimmed().toLower();
}

} // namespace qv

#include "guard/GuardGroup.h"

namespace qv {

GuardGroup GuardGroup::Clone() const
{
    GuardGroup copy;
    copy.Id = Id;
    copy.Name = Name;
    copy.Color = Color;
    copy.Enabled = Enabled;
    copy.SortOrder = SortOrder;
    copy.Config = GroupConfig::FromJson(Config.ToJson());
    copy.Members.reserve(Members.size());
    for (const GuardMember& member : Members) {
        GuardMember fresh;
        fresh.Id = member.Id;
        fresh.GroupId = member.GroupId;
        fresh.MatchType = member.MatchType;
        fresh.Pattern = member.Pattern;
        copy.Members.append(fresh);
    }
    return copy;
}

QStringList GuardGroup::WebsitesOf(const QList<GuardGroup>& groups)
{
    QStringList websites;
    for (const GuardGroup& group : groups) {
        for (const GuardMember& member : group.Members) {
            if (member.MatchType == MatchType::Website) {
                websites.append(member.Pattern);
            }
        }
    }
    return websites;
}

} // namespace qv

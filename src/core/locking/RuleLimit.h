#pragma once

#include "locking/WarnRestrictLimit.h"

#include <QString>
#include <set>

namespace qv {

struct GuardGroup;
struct GuardMember;

// What a locked rule still allows: its members stay, its warning and block only tighten, a rule that
// was on stays on, and no locked rule may be deleted.
struct RuleLimit {
    // Keys (Key) of the members that may not be removed.
    std::set<QString> MemberKeys;
    WarnRestrictLimit WarnRestrict;
    bool CanDisable = true;
    bool CanDelete = true;

    // A group never saved (Id 0) binds nothing.
    static RuleLimit From(const GuardGroup& baseline);
    static const RuleLimit& None();

    // The member's match type name, "|" and its pattern trimmed and lower-cased (Unicode rules, not the
    // user's locale), e.g. "AppExact|chrome.exe".
    static QString Key(const GuardMember& member);

    bool operator==(const RuleLimit&) const = default;
};

} // namespace qv

#pragma once

#include <QString>

namespace qv {

struct GroupConfig;
struct GuardGroup;

// The one-line summaries of a rule that the rules list and the rule editor show.
class RuleText {
public:
    RuleText() = delete;

    // "1 open", "0 opens", "3 opens": the count, a blank and the word, with "s" unless the count is 1.
    static QString Plural(int count, const QString& word);
    // What the rule does: a warning line and a restriction line (one line feed between), or
    // "No restrictions".
    static QString EffectLine(const GroupConfig& config);
    // The first three members' display names, then " +N" for the others; "Nothing added yet" without
    // members.
    static QString MembersSummary(const GuardGroup& group);
    // "Blocked all day" or "Restrict to 1h 30m/day".
    static QString RestrictSummary(const GroupConfig& config);
};

} // namespace qv

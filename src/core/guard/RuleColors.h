#pragma once

#include <QString>
#include <QStringList>

namespace qv {

// The palette of rule colours, in order. A new rule takes the entry at (number of existing rules
// modulo 7); the first entry is also a new group's colour.
class RuleColors {
public:
    static const QStringList& All();
    static QString First() { return All().first(); }
    // The colour of a new rule when `existingRules` rules exist.
    static QString ForNewRule(qsizetype existingRules);
};

} // namespace qv

#pragma once

#include "guard/GroupConfig.h"
#include "guard/GuardMember.h"
#include "guard/RuleColors.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace qv {

// A rule: a named, coloured set of members with one configuration (a guard_group row with its
// guard_member rows).
struct GuardGroup {
    // Row id; 0 until the group is first saved.
    qint64 Id = 0;
    QString Name = QStringLiteral("");
    // Dot colour, "#" and six hexadecimal digits.
    QString Color = RuleColors::First();
    // A disabled group is never matched against samples and never blocks.
    bool Enabled = true;
    // List order (groups are read ordered by SortOrder, then Id).
    int SortOrder = 0;
    GroupConfig Config;
    QList<GuardMember> Members;

    // A deep copy: the config goes through its JSON text and GroupConfig::FromJson (so an unassigned
    // WarnAfterMin comes back assigned with the repeat's value), every member is copied.
    GuardGroup Clone() const;
    // The patterns of every Website member of the groups, enabled or not, in group and member order.
    static QStringList WebsitesOf(const QList<GuardGroup>& groups);

    bool operator==(const GuardGroup&) const = default;
};

} // namespace qv

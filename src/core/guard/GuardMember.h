#pragma once

#include "common/MatchType.h"

#include <QString>
#include <QtGlobal>

namespace qv {

// One pattern that makes an app or site belong to a rule group (a guard_member row).
struct GuardMember {
    qint64 Id = 0;
    qint64 GroupId = 0;
    qv::MatchType MatchType = qv::MatchType::Website;
    QString Pattern = QStringLiteral("");

    // The display text: "App: x", "App containing "x"", "Title containing "x"", "Title matching /x/", or
    // the pattern itself for a website.
    QString Describe() const;

    bool operator==(const GuardMember&) const = default;
};

} // namespace qv

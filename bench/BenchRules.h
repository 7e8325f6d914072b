// The rule set of a heavy user, shared by the benchmarks that run the tick against a real database.
#pragma once

#include "common/MatchType.h"
#include "guard/GuardMember.h"

#include <QList>
#include <QString>

namespace bench {

// The members of rule number `rule` of 20: ten members of every match type (two exact and partial app
// names, two title parts, two title expressions, four websites). None of them claims the benchmarks'
// usual windows, so every member is tried.
inline QList<qv::GuardMember> MembersOfRule(int rule)
{
    using qv::GuardMember;
    using qv::MatchType;
    QList<GuardMember> members;
    const QString n = QString::number(rule);
    members.append(
        { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("game") + n + QStringLiteral(".exe") });
    members.append({ .MatchType = MatchType::AppContains, .Pattern = QStringLiteral("player") + n });
    members.append({ .MatchType = MatchType::TitleContains, .Pattern = QStringLiteral("episode ") + n });
    members.append({ .MatchType = MatchType::TitleContains, .Pattern = QStringLiteral("chapter ") + n });
    members.append(
        { .MatchType = MatchType::TitleRegex, .Pattern = QStringLiteral("^season\\s+") + n + QStringLiteral("\\b") });
    members.append({ .MatchType = MatchType::TitleRegex, .Pattern = QStringLiteral("(live|stream) #") + n });
    members.append({ .MatchType = MatchType::Website, .Pattern = QStringLiteral("site") + n + QStringLiteral(".com") });
    members.append({ .MatchType = MatchType::Website,
        .Pattern = QStringLiteral("https://www.video") + n + QStringLiteral(".tv/") });
    members.append({ .MatchType = MatchType::Website, .Pattern = QStringLiteral("Reddit") });
    members.append({ .MatchType = MatchType::Website, .Pattern = QStringLiteral("news") + n + QStringLiteral(".org") });
    return members;
}

} // namespace bench

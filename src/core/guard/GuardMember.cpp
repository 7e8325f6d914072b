#include "guard/GuardMember.h"

namespace qv {

QString GuardMember::Describe() const
{
    switch (MatchType) {
    case qv::MatchType::AppExact:
        return QStringLiteral("App: ") + Pattern;
    case qv::MatchType::AppContains:
        return QStringLiteral("App containing \"") + Pattern + QStringLiteral("\"");
    case qv::MatchType::TitleContains:
        return QStringLiteral("Title containing \"") + Pattern + QStringLiteral("\"");
    case qv::MatchType::TitleRegex:
        return QStringLiteral("Title matching /") + Pattern + QStringLiteral("/");
    case qv::MatchType::Website:
        return Pattern;
    }
    return Pattern;
}

} // namespace qv

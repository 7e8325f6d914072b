#include "exclusions/ExclusionList.h"

#include "storage/JsonRecord.h"

namespace qv {

QList<ExcludedItem> ExclusionList::DefaultItems()
{
    // The four sites are the hosts that the known-sites table gives for "Google Meet", "Zoom",
    // "Microsoft Teams" and "Slack".
    return {
        { MatchType::Website, QStringLiteral("meet.google.com") },
        { MatchType::Website, QStringLiteral("zoom.us") },
        { MatchType::Website, QStringLiteral("teams.microsoft.com") },
        { MatchType::Website, QStringLiteral("slack.com") },
        { MatchType::AppExact, QStringLiteral("Zoom.exe") },
        { MatchType::AppExact, QStringLiteral("ms-teams.exe") },
        { MatchType::AppExact, QStringLiteral("Teams.exe") },
        { MatchType::AppExact, QStringLiteral("slack.exe") },
    };
}

const JsonRecordInfo<ExclusionList>& JsonRecordTraits<ExclusionList>::info()
{
    static const JsonRecordInfo<ExclusionList> info({
        jsonMember("Items", &ExclusionList::Items),
    });
    return info;
}

} // namespace qv

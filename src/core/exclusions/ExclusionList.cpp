#include "exclusions/ExclusionList.h"

#include "storage/JsonRecord.h"

namespace qv {

QList<ExcludedItem> ExclusionList::DefaultItems(Platform platform)
{
    // The four sites are the hosts that the known-sites table gives for "Google Meet", "Zoom",
    // "Microsoft Teams" and "Slack".
    QList<ExcludedItem> items {
        { MatchType::Website, QStringLiteral("meet.google.com") },
        { MatchType::Website, QStringLiteral("zoom.us") },
        { MatchType::Website, QStringLiteral("teams.microsoft.com") },
        { MatchType::Website, QStringLiteral("slack.com") },
    };
    for (const QString& app : PlatformNames::StarterExcludedApps(platform)) {
        items.append({ MatchType::AppExact, app });
    }
    return items;
}

const JsonRecordInfo<ExclusionList>& JsonRecordTraits<ExclusionList>::info()
{
    static const JsonRecordInfo<ExclusionList> info({
        jsonMember("Items", &ExclusionList::Items),
    });
    return info;
}

} // namespace qv

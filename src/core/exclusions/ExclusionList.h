#pragma once

#include "exclusions/ExcludedItem.h"
#include "storage/JsonTraits.h"

#include <QList>

namespace qv {

// The setting "exclusions". A new list holds the eight starter exclusions (the usual video-call sites
// and apps); a stored list replaces them entirely, so a stored empty list means no exclusions.
struct ExclusionList {
    QList<ExcludedItem> Items = DefaultItems();

    // The eight starter exclusions, in order: the Google Meet, Zoom, Microsoft Teams and Slack sites
    // (the hosts of the known-sites table), then the apps Zoom.exe, ms-teams.exe, Teams.exe, slack.exe.
    static QList<ExcludedItem> DefaultItems();

    bool operator==(const ExclusionList&) const = default;
};

template <> struct JsonRecordTraits<ExclusionList> {
    static constexpr bool isRecord = true;
    static const JsonRecordInfo<ExclusionList>& info();
};

} // namespace qv

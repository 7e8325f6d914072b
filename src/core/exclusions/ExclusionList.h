#pragma once

#include "common/PlatformNames.h"
#include "exclusions/ExcludedItem.h"
#include "storage/JsonTraits.h"

#include <QList>

namespace qv {

// The setting "exclusions". A new list holds the starter exclusions (the usual video-call sites and
// apps); a stored list replaces them entirely, so a stored empty list means no exclusions.
struct ExclusionList {
    QList<ExcludedItem> Items = DefaultItems();

    // The starter exclusions, in order: the Google Meet, Zoom, Microsoft Teams and Slack sites (the
    // hosts of the known-sites table), then the platform's apps of the same programs (on Windows
    // Zoom.exe, ms-teams.exe, Teams.exe, slack.exe).
    static QList<ExcludedItem> DefaultItems(Platform platform = PlatformNames::Current());

    bool operator==(const ExclusionList&) const = default;
};

template <> struct JsonRecordTraits<ExclusionList> {
    static constexpr bool isRecord = true;
    static const JsonRecordInfo<ExclusionList>& info();
};

} // namespace qv

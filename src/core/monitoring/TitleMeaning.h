#pragma once

#include <QString>
#include <optional>

namespace qv {

// What a window title means for the timeline: two titles of one app with equal meanings belong to the
// same stretch. An immutable value; strings compare ordinally, two absent sites are equal.
struct TitleMeaning {
    bool IsSystem = false; // the app and title belong to the system (never counted as use)
    std::optional<QString> Site; // for a known browser the site of the title; none for other apps
    QString MatchedMembers; // ids of the matching rule members in member-cache order, joined by ","

    bool operator==(const TitleMeaning&) const = default;

    // "TitleMeaning { IsSystem = False, Site = youtube.com, MatchedMembers = 3,7 }"; no site is
    // written as nothing.
    QString toString() const;
};

} // namespace qv

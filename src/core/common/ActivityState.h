#pragma once

#include <QString>
#include <optional>

namespace qv {

// What the user was doing during a sample or a stored stretch. Stored by name. The tracker produces
// only Active and Idle; Passive exists for stored rows and counts like Active wherever use is counted.
enum class ActivityState : int {
    Active = 0,
    Passive = 1,
    Idle = 2,
};

// The declared name, e.g. "Idle"; a value outside the enumeration gives its number as text.
QString activityStateName(ActivityState state);

// Parses a stored state: a declared name (exact letter case) or a member's number written as text,
// surrounding blanks ignored. Returns nothing for anything else; readers of stored rows treat that
// as an error.
std::optional<ActivityState> parseActivityState(const QString& text);

} // namespace qv

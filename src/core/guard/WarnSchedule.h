#pragma once

#include "guard/GroupConfig.h"
#include "guard/RuleEnums.h"
#include "snooze/SnoozeOffer.h"

#include <QString>
#include <optional>

namespace qv {

class SnoozeCounter;

// One warning lane: fires at a first threshold of the day's use and then every repeat interval of
// further use. All seconds are seconds of use today as counted by the owner. No lock of its own: the
// owner's lock guards it.
struct WarnSchedule {
    QString Key; // schedule id; also the key of the day's snooze count
    int OwnSnoozes = 0; // snoozes taken, when the schedule counts its own
    bool CountsOwnSnoozes = false; // false: snoozes go to the shared day count under Key
    bool Delivered = false; // with reminders off, no further warning fires
    bool Aimed = false; // NextAtSec holds the next threshold
    int NextAtSec = 0;

    // The offer to show when a warning is due now, else none. Re-aims at a fallback (full screen) or
    // the next repeat (toast).
    std::optional<SnoozeOffer> TryFire(const GroupConfig& config, int used, int first, SnoozeCounter& counter);
    void Answer(const GroupConfig& config, int used, PromptAnswer answer, SnoozeCounter& counter);
    // When not aimed: aims at the next boundary strictly after the current use.
    void Aim(const GroupConfig& config, int used, int first);
    // Due once use reaches `used` (at the next check when that is the current use), also after a
    // delivered warning: for a warning that was held back, taken down or not shown.
    void AimAt(int used);
    // Forgets the aim: the next check aims afresh from the use then (after a changed config).
    void Unaim();
    // The use at which the next warning falls due, as what comes next shows it: none while warnings
    // are off or done for the day; the aim when aimed, else the next boundary after the use.
    std::optional<int> UpcomingAt(const GroupConfig& config, int used, int first) const;

    // first while used is below it, else the next of first + k * repeat strictly after used.
    static int NextBoundary(const GroupConfig& config, int used, int first);
    // The smaller of the warning's snooze minutes and the repeat, at least 1.
    static int SnoozeMinutes(const GroupConfig& config);
    static int NextAt(const GroupConfig& config, int used, PromptAnswer answer);
};

} // namespace qv

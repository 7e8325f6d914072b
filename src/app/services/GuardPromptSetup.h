#pragma once

#include "snooze/SnoozeOffer.h"

#include <QString>
#include <cstdint>

namespace qv {

// What one full-screen warning or block shows and how it may end; the opener builds it and the prompt
// view model is made from it. Value equality.
struct GuardPromptSetup {
    // The manual block's prompt id; the alert pages take kFirstAlertPageId and the ids below it.
    static constexpr std::int64_t kManualBlockId = -1003;
    static constexpr std::int64_t kFirstAlertPageId = -1005;

    std::int64_t GroupId = 0; // the prompt id: one window per id
    std::int64_t TargetWindowId = 0; // the window whose monitor the prompt covers; 0: the primary screen
    QString Reason; // the headline
    SnoozeOffer Snooze;
    int StaySec = 0; // the wait in seconds; 0 or less: no wait
    bool SentenceRequired = false; // typing the shown sentence ends the prompt early
    bool ClosesItself = false; // answers and closes by itself when the wait is over
    QString ReasonDetail; // the line under the headline
    bool ShakeAllowed = false; // the emergency mouse shake may end it

    bool operator==(const GuardPromptSetup&) const = default;

    // "GuardPromptSetup { GroupId = -1003, TargetWindowId = 0, Reason = Manual block, Snooze = SnoozeOffer
    // { ... }, StaySec = 300, SentenceRequired = False, ClosesItself = True, ReasonDetail = ..., ShakeAllowed =
    // True }"
    QString toString() const;
};

} // namespace qv

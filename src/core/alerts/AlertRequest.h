#pragma once

#include "alerts/AlertCallback.h"
#include "alerts/AlertRank.h"
#include "guard/RuleEnums.h"
#include "snooze/SnoozeOffer.h"

#include <QString>
#include <cstdint>

namespace qv {

// One engine's or monitor's wish to alert the user, with the callbacks through which its owner learns
// what became of it. Immutable once raised; value equality (callbacks compare as callbacks).
struct AlertRequest {
    QString SourceId; // two requests with the same source id are the same question
    AlertRank Rank = AlertRank::Notification;
    QString Reason; // goes into the top line
    QString Detail; // goes into the detail line
    int StaySec = 0; // the page's stay time; 0 for notices
    bool SentenceRequired = false;
    SnoozeOffer Snooze;
    bool ShakeAllowed = false;
    std::int64_t WindowId = 0; // the foreground window when raised; picks the monitor a page covers
    AlertCallback<PromptAnswer> Answered; // the user's answer, or a dismissal decided by the arbiter
    AlertCallback<int> NotShown; // not shown or taken down; the owner may ask again after that many seconds
    QString Body; // an optional further line
    AlertCallback<> Shown; // once, the first time the request is on screen

    bool operator==(const AlertRequest&) const = default;

    // "AlertRequest { SourceId = rule:1:warn, Rank = Notification, ... }"; a callback is written as
    // "set" when present and as nothing otherwise.
    QString toString() const;
};

} // namespace qv

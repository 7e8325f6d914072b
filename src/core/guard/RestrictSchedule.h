#pragma once

#include "guard/GroupConfig.h"
#include "guard/RuleEnums.h"
#include "snooze/SnoozeOffer.h"
#include "upcoming/UpcomingMoment.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace qv {

class SnoozeCounter;

// One block lane: fires once the day's allowance is used up and brings the block back a fixed time
// after each answer (only while its owner checks it, i.e. while the limited app is in use). No lock of
// its own: the owner's lock guards it. Times compare as instants.
struct RestrictSchedule {
    QString Key; // schedule id; key of the day's snooze count
    RestrictReason Reason = RestrictReason::AllowanceSpent; // carried by the next block
    bool Landed = false; // a block has been answered at least once
    std::optional<int> DueOverrideSec; // used seconds at which the block is due instead of the allowance
    std::optional<QDateTime> RetryTime; // the block is due at this time instead of by use
    std::optional<QDateTime> PutOffSince; // set while a snooze or an emergency deferral runs

    bool IsPutOff() const { return PutOffSince.has_value(); }

    bool TryFire(const GroupConfig& config, int used, const QDateTime& now);
    // The used seconds at which the block falls due.
    int DueAtSec(const GroupConfig& config, int used, const QDateTime& now) const;
    // The usage level from which a put-off is counted; none unless put off.
    std::optional<int> PutOffAtSec(int used, const QDateTime& now) const;
    SnoozeOffer Offer(const GroupConfig& config, SnoozeCounter& counter) const;
    // What comes next on this block lane and a warning due at warnAt (WarnSchedule::UpcomingAt): the
    // nearer of the two with the other as its follow-on, counted from the put-off while the block is
    // put off. None while the block is due now (the allowance spent and not put off).
    std::optional<UpcomingMoment> NextMoment(
        const GroupConfig& config, std::optional<int> warnAt, int used, const QDateTime& now) const;
    void Answer(const GroupConfig& config, PromptAnswer answer, SnoozeCounter& counter, const QDateTime& now);
    // Due again at the next check.
    void RetryAt(int used);
    // Due again the given seconds from now.
    void RetryAfter(int seconds, const QDateTime& now);
    // Back to the initial state, keeping Key.
    void Reset();

private:
    // When a retry started counting. A clock set back clearly before it would otherwise push the retry
    // that much further away (an hour back, an hour without the block); such a retry counts as passed.
    // A sample judged late, stamped a little before the answer, is no clock change (TimedHold).
    std::optional<QDateTime> m_retrySetAt;

    void SetRetry(const QDateTime& now, qint64 seconds);
    bool RetryPassed(const QDateTime& now) const;
};

} // namespace qv

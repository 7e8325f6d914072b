#pragma once

#include "alerts/AlertRequest.h"
#include "clashes/MergedAlert.h"

#include <QDateTime>
#include <memory>
#include <optional>
#include <vector>

namespace qv {

class IAlertSurface;
class IClock;

// Keeps at most one live alert on screen. Requests that clash with it (arrive within 15 s of it, or
// outrank it) are merged into it, so that the user sees one toast or one page with every reason; the
// user's answer is then passed to every merged request. No lock: every operation runs on the UI thread,
// and the requests' callbacks are called synchronously on it. When callbacks throw, every callback
// still runs and the errors come back together as one AggregateError.
class AlertArbiter {
public:
    static constexpr qint64 kMergeWindowMs = 15'000; // a difference of 15 s or more is outside
    static constexpr qint64 kNoticeLifeMs = 12'000; // a shown notice is gone 12 s after it was shown

    enum Outcome : int { Taken = 0, DismissedOnArrival = 1, Refused = 2 };

    AlertArbiter(const IClock& clock, IAlertSurface& display);

    // 0: taken (opened the live alert or merged into it); 1: settled as dismissed on arrival (its
    // Answered was called with Dismissed); 2: refused for now. A null request throws
    // std::invalid_argument naming "request".
    int Raise(std::shared_ptr<const AlertRequest> request);
    // Shows the live alert when something is pending and it is due.
    void Flush();
    // The user's answer on the page.
    void Answer(PromptAnswer answer);
    // The user stepped away: takes down everything but a block.
    void StepAway();
    // Takes the live alert down.
    void Withdraw();

    // Inspection for the presenter and tests.
    bool HasLive() const { return m_live.has_value(); }
    std::optional<QDateTime> QuietUntil() const { return m_quietUntil; }

private:
    struct LiveAlert {
        MergedAlert::RequestList Requests; // arrival order; never empty
        std::vector<const AlertRequest*> ShownRequests; // by identity
        bool Pending = true;
        QDateTime CreatedAt;
        std::optional<QDateTime> ShownAt;

        AlertRank Rank() const;
        bool Has(const QString& sourceId) const;
    };

    void DropGoneNotification(const QDateTime& now);

    const IClock& m_clock;
    IAlertSurface& m_display;
    std::optional<LiveAlert> m_live;
    std::optional<QDateTime> m_quietUntil; // none: the minimum value
};

} // namespace qv

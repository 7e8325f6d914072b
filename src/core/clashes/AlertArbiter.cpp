#include "clashes/AlertArbiter.h"

#include "alerts/IAlertSurface.h"
#include "common/IClock.h"
#include "common/PendingActions.h"

#include <algorithm>
#include <stdexcept>

namespace qv {

AlertRank AlertArbiter::LiveAlert::Rank() const
{
    AlertRank rank = AlertRank::Notification;
    for (const auto& request : Requests) {
        rank = std::max(rank, request->Rank);
    }
    return rank;
}

bool AlertArbiter::LiveAlert::Has(const QString& sourceId) const
{
    return std::any_of(
        Requests.cbegin(), Requests.cend(), [&](const auto& request) { return request->SourceId == sourceId; });
}

AlertArbiter::AlertArbiter(const IClock& clock, IAlertSurface& display)
    : m_clock(clock)
    , m_display(display)
{
}

void AlertArbiter::DropGoneNotification(const QDateTime& now)
{
    if (m_live && m_live->Rank() == AlertRank::Notification && m_live->ShownAt
        && m_live->ShownAt->msecsTo(now) >= kNoticeLifeMs) {
        m_live.reset();
    }
}

int AlertArbiter::Raise(std::shared_ptr<const AlertRequest> request)
{
    if (!request) {
        throw std::invalid_argument("request");
    }
    const QDateTime now = m_clock.GetUtcNow();
    DropGoneNotification(now);
    const auto forget = [&request] {
        request->Answered(PromptAnswer::Dismissed);
        return int(DismissedOnArrival);
    };
    if (request->Rank < AlertRank::Restrict && m_quietUntil && now < *m_quietUntil) {
        return forget();
    }
    if (!m_live) {
        m_live = LiveAlert { .Requests = { std::move(request) }, .CreatedAt = now };
        return Taken;
    }
    if (m_live->Has(request->SourceId)) {
        return Refused;
    }
    if (m_live->CreatedAt.msecsTo(now) >= kMergeWindowMs && m_live->Rank() >= request->Rank) {
        if (request->Rank < m_live->Rank()) {
            return forget();
        }
        return Refused;
    }
    m_live->Requests.push_back(std::move(request));
    m_live->Pending = true;
    return Taken;
}

void AlertArbiter::Flush()
{
    const QDateTime now = m_clock.GetUtcNow();
    DropGoneNotification(now);
    if (!m_live || !m_live->Pending) {
        return;
    }
    if (m_live->Rank() == AlertRank::Notification && m_live->CreatedAt.msecsTo(now) < kMergeWindowMs) {
        return;
    }
    const MergedAlert alert = MergedAlert::Of(m_live->Requests);
    bool shown = false;
    int retrySec = 0;
    try {
        shown = alert.Rank() > AlertRank::Notification ? m_display.ShowPage(alert) : m_display.ShowNotice(alert);
    } catch (...) {
        retrySec = 30; // the surface failed: the owners may ask again after 30 s
    }
    PendingActions pending;
    if (shown) {
        m_live->ShownAt = now;
        m_live->Pending = false;
        for (const auto& request : m_live->Requests) {
            auto& seen = m_live->ShownRequests;
            if (std::find(seen.cbegin(), seen.cend(), request.get()) == seen.cend()) {
                seen.push_back(request.get());
                pending.add([request] { request->Shown(); });
            }
        }
    } else {
        const LiveAlert dropped = std::move(*m_live);
        m_live.reset();
        for (const auto& request : dropped.Requests) {
            pending.add([request, retrySec] { request->NotShown(retrySec); });
        }
    }
    pending.run();
}

void AlertArbiter::Answer(PromptAnswer answer)
{
    const QDateTime now = m_clock.GetUtcNow();
    DropGoneNotification(now);
    if (!m_live) {
        return;
    }
    const LiveAlert live = std::move(*m_live);
    m_live.reset();
    const auto leader = MergedAlert::LeaderOf(live.Requests);
    const int snoozeMinutes = leader->Snooze.Minutes;
    if (leader->Rank == AlertRank::Restrict && answer != PromptAnswer::Dismissed && snoozeMinutes > 0) {
        m_quietUntil = now.addSecs(qint64(snoozeMinutes) * 60);
    }
    PendingActions pending;
    for (const auto& request : live.Requests) {
        if (request == leader) {
            pending.add([request, answer] { request->Answered(answer); });
        } else if (request->Rank < leader->Rank) {
            pending.add([request] { request->Answered(PromptAnswer::Dismissed); });
        } else if (answer == PromptAnswer::Snoozed) {
            pending.add([request, snoozeMinutes] { request->NotShown(snoozeMinutes * 60); });
        } else {
            pending.add([request, answer] { request->Answered(answer); });
        }
    }
    pending.run();
}

void AlertArbiter::StepAway()
{
    if (!m_live || m_live->Rank() != AlertRank::Restrict) {
        Withdraw();
    }
}

void AlertArbiter::Withdraw()
{
    DropGoneNotification(m_clock.GetUtcNow());
    if (!m_live) {
        return;
    }
    const LiveAlert live = std::move(*m_live);
    m_live.reset();
    m_display.Clear();
    PendingActions pending;
    for (const auto& request : live.Requests) {
        if (request->Rank != AlertRank::Notification) {
            pending.add([request] { request->NotShown(0); });
        }
    }
    pending.run();
}

} // namespace qv

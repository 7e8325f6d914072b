#include "continuity/ContinuousUseMonitor.h"

#include "common/IClock.h"
#include "common/PendingActions.h"
#include "common/Saturating.h"
#include "exclusions/QuietTime.h"
#include "monitoring/IdleThreshold.h"
#include "storage/AppDatabase.h"
#include "storage/JsonSetting.h"
#include "storage/SettingKeys.h"

#include <algorithm>
#include <chrono>

namespace qv {

namespace {

double SecondsBetween(const QDateTime& from, const QDateTime& to)
{
    return static_cast<double>(from.msecsTo(to)) / 1000.0;
}

double CountedSec(double gap)
{
    return gap > 0 && gap <= ContinuousUseMonitor::kMaxCountedGapSec ? gap : 0;
}

WarnSchedule NewSchedule(const char* key, bool countsOwnSnoozes)
{
    WarnSchedule schedule;
    schedule.Key = QString::fromLatin1(key);
    schedule.CountsOwnSnoozes = countsOwnSnoozes;
    return schedule;
}

} // namespace

ContinuousUseMonitor::ContinuousUseMonitor(
    AppDatabase& database, SnoozeCounter& counter, QuietTime& quiet, const IClock& clock)
    : m_database(database)
    , m_counter(counter)
    , m_quiet(quiet)
    , m_clock(clock)
{
    // The nudge's snoozes count in the day's shared count; the break page's per unbroken stretch.
    m_nudgeLane.LaneSchedule = NewSchedule("session.nudge", false);
    m_breakLane.LaneSchedule = NewSchedule("session.warn", true);
    const std::lock_guard lock(m_mutex);
    m_idleThresholdSec = IdleThreshold::Load(m_database);
    LoadConfig();
    RestoreSession();
}

void ContinuousUseMonitor::RestoreSession()
{
    const std::optional<ContinuousUseSession> stored
        = ContinuousUseSession::Parse(m_database.GetSetting(SettingKeys::ContinuousUseSession));
    if (!stored) {
        return;
    }
    const QDateTime lastActive = QDateTime::fromMSecsSinceEpoch(stored->LastActiveMs, Qt::UTC);
    // As in a run: a sample this long after the last activity is a break; a clock set back is none.
    if (lastActive.msecsTo(m_clock.GetUtcNow()) >= std::int64_t(kBreakSec) * 1000) {
        return;
    }
    m_unbrokenTotalSec = static_cast<double>(stored->LastActiveMs - stored->StartMs) / 1000.0;
    m_lastSampleAt = lastActive;
    m_lastActiveAt = lastActive;
    m_wasActive = true;
    m_stored = stored;
    m_breakLane.LaneSchedule.OwnSnoozes = stored->BreakSnoozes;
    // The lanes aim afresh from the restored count at the first sample, past what was already warned
    // about; a break page that was due is due again at once.
    if (stored->BreakDue) {
        m_breakLane.LaneSchedule.AimAt(WholeUnbroken());
    }
}

void ContinuousUseMonitor::StoreSession(const QDateTime& now, bool force)
{
    if (!m_lastActiveAt) {
        return;
    }
    const std::int64_t lastMs = m_lastActiveAt->toMSecsSinceEpoch();
    const ContinuousUseSession session { .StartMs = lastMs - static_cast<std::int64_t>(m_unbrokenTotalSec * 1000.0),
        .LastActiveMs = lastMs,
        .BreakDue = m_breakShowing,
        .BreakSnoozes = m_breakLane.LaneSchedule.OwnSnoozes };
    const bool restarted = !m_stored || session.StartMs > m_stored->LastActiveMs;
    const bool changed
        = !m_stored || session.BreakDue != m_stored->BreakDue || session.BreakSnoozes != m_stored->BreakSnoozes;
    const bool due
        = !m_storedAt || now < *m_storedAt || m_storedAt->msecsTo(now) >= std::int64_t(kSaveIntervalSec) * 1000;
    if (!force && !restarted && !changed && !due) {
        return;
    }
    if (m_stored == session) {
        return;
    }
    m_database.SetSetting(SettingKeys::ContinuousUseSession, session.ToText());
    m_stored = session;
    m_storedAt = now;
}

void ContinuousUseMonitor::SaveSession()
{
    const std::lock_guard lock(m_mutex);
    StoreSession(m_clock.GetUtcNow(), true);
}

void ContinuousUseMonitor::LoadConfig()
{
    m_config = JsonSetting::Read<ContinuousUseConfig>(m_database.GetSetting(SettingKeys::ContinuousUseConfig));
    m_config.Fit(m_idleThresholdSec);
    m_nudgeLane.Config = m_config.Nudge;
    m_breakLane.Config = m_config.FullScreen;
}

void ContinuousUseMonitor::OnSample(const ActivitySample& sample)
{
    PendingActions pending;
    {
        const std::lock_guard lock(m_mutex);
        const bool quiet = m_quiet.Holds(sample);
        if (sample.Foreground) {
            m_lastWindowId = sample.Foreground->WindowId;
        }
        const QDateTime& now = sample.At;
        const double gap = m_lastSampleAt ? SecondsBetween(*m_lastSampleAt, now) : 0;
        const bool previousActive = m_wasActive;
        m_lastSampleAt = now;

        if (sample.State == ActivityState::Idle) {
            AccountAway(sample, gap >= kBreakSec);
            return;
        }
        m_awaySince.reset();
        m_wasActive = true;
        m_lastActiveAt = now;
        if (gap >= kBreakSec) {
            StartOver();
            StoreSession(now, false);
            return;
        }
        if (previousActive) {
            m_unbrokenTotalSec += CountedSec(gap);
        }
        std::vector<DueWarn> due;
        if (m_config.Enabled()) {
            due = EvaluateOrAim(now);
        }
        if (quiet) {
            // Held back: each lane is re-aimed at the current count and fires after quiet time.
            for (const DueWarn& item : due) {
                item.Lane->LaneSchedule.AimAt(WholeUnbroken());
                if (IsBreakLane(*item.Lane)) {
                    m_breakShowing = false;
                }
            }
            due.clear();
        }
        for (const DueWarn& item : due) {
            pending.raise(WarnDue, item.Warn);
        }
        StoreSession(now, false);
    }
    pending.run();
}

void ContinuousUseMonitor::AccountAway(const ActivitySample& sample, bool longGap)
{
    m_wasActive = false;
    const TimeSpan idle = std::max(sample.InputIdle, TimeSpan::zero());
    const QDateTime idleSince
        = sample.At.addMSecs(-std::chrono::duration_cast<std::chrono::milliseconds>(idle).count());
    if (!m_awaySince) {
        m_awaySince = idleSince;
    }
    if (longGap || m_awaySince->msecsTo(sample.At) >= std::int64_t(kBreakSec) * 1000) {
        StartOver();
    }
}

void ContinuousUseMonitor::StartOver()
{
    m_unbrokenTotalSec = 0;
    // While the break page is out its schedule stays as it is, to be settled by the answer.
    if (!m_breakShowing) {
        m_nudgeLane.ResetSchedule();
        m_breakLane.ResetSchedule();
    }
}

std::vector<ContinuousUseMonitor::DueWarn> ContinuousUseMonitor::EvaluateOrAim(const QDateTime& now)
{
    const bool holding = m_hold && m_hold->Covers(now);
    std::vector<DueWarn> due;
    for (SessionAlertLane* lane : { &m_nudgeLane, &m_breakLane }) {
        if (!lane->Config.Enabled) {
            continue;
        }
        if (holding) {
            lane->LaneSchedule.Aim(lane->Config.Warning, WholeUnbroken(), lane->Config.LimitSec());
        } else if (auto warn = EvaluateWarn(*lane)) {
            due.push_back({ lane, std::move(*warn) });
        }
    }
    return due;
}

std::optional<ContinuousUseWarn> ContinuousUseMonitor::EvaluateWarn(SessionAlertLane& lane)
{
    const bool breakLane = IsBreakLane(lane);
    if (!breakLane && m_breakShowing) {
        return std::nullopt;
    }
    const int limit = lane.Config.LimitSec();
    const std::optional<SnoozeOffer> offer
        = lane.LaneSchedule.TryFire(lane.Config.Warning, WholeUnbroken(), limit, m_counter);
    if (!offer) {
        return std::nullopt;
    }
    if (breakLane) {
        m_breakShowing = true;
        m_breakShownAt = m_clock.GetUtcNow();
    }
    // A copy made through the stored form, owned by the receiver.
    auto copy
        = std::make_shared<const GroupConfig>(JsonSetting::Read<GroupConfig>(JsonSetting::Write(lane.Config.Warning)));
    return ContinuousUseWarn { .UnbrokenSec = WholeUnbroken(),
        .LimitSec = limit,
        .Snooze = *offer,
        .WindowId = m_lastWindowId,
        .Warning = std::move(copy) };
}

void ContinuousUseMonitor::AnswerWarn(PromptAnswer answer)
{
    const std::lock_guard lock(m_mutex);
    m_breakShowing = false;
    m_breakLane.LaneSchedule.Answer(m_breakLane.Config.Warning, WholeUnbroken(), answer, m_counter);
    // A break page that was waited out counts as the break itself.
    const QDateTime now = m_clock.GetUtcNow();
    if (answer == PromptAnswer::Dismissed && m_breakShownAt.isValid()
        && m_breakShownAt.msecsTo(now) >= std::int64_t(m_breakLane.Config.Warning.WarnStaySec) * 1000) {
        m_unbrokenTotalSec = 0;
        m_lastSampleAt.reset();
    }
    const int unbroken = WholeUnbroken();
    for (SessionAlertLane* lane : { &m_nudgeLane, &m_breakLane }) {
        if (lane->Config.LimitSec() > unbroken) {
            lane->ResetSchedule();
        }
    }
    StoreSession(now, false);
}

void ContinuousUseMonitor::RetryWarnSoon(WarnStyle style, int seconds)
{
    const std::lock_guard lock(m_mutex);
    SessionAlertLane& lane = style == WarnStyle::FullScreen ? m_breakLane : m_nudgeLane;
    if (IsBreakLane(lane)) {
        m_breakShowing = false;
    }
    lane.LaneSchedule.AimAt(Saturating::Sum(WholeUnbroken(), seconds));
}

void ContinuousUseMonitor::Reload()
{
    const std::lock_guard lock(m_mutex);
    const QString before = JsonSetting::Write(m_config);
    m_idleThresholdSec = IdleThreshold::Load(m_database);
    LoadConfig();
    if (JsonSetting::Write(m_config) == before) {
        return;
    }
    // A changed limit is aimed afresh from the count at the next sample, after a hold of two minutes.
    if (!m_breakShowing) {
        for (SessionAlertLane* lane : { &m_nudgeLane, &m_breakLane }) {
            lane->LaneSchedule.Unaim();
        }
    }
    m_hold = TimedHold(m_clock.GetUtcNow(), std::chrono::seconds(kEditHoldSec));
}

int ContinuousUseMonitor::WholeUnbroken() const
{
    return Saturating::WholeSeconds(m_unbrokenTotalSec);
}

int ContinuousUseMonitor::LiveUsedSec() const
{
    double total = m_unbrokenTotalSec;
    if (m_wasActive && m_lastSampleAt) {
        total += std::clamp(SecondsBetween(*m_lastSampleAt, m_clock.GetUtcNow()), 0.0, double(kMaxCountedGapSec));
    }
    return Saturating::WholeSeconds(total);
}

std::optional<UpcomingMoment> ContinuousUseMonitor::LaneUpcoming(const SessionAlertLane& lane) const
{
    const GroupConfig& warning = lane.Config.Warning;
    if (m_breakShowing || !lane.Config.Enabled) {
        return std::nullopt;
    }
    const int used = LiveUsedSec();
    return UpcomingMoment::Earliest(
        used, lane.LaneSchedule.UpcomingAt(warning, used, lane.Config.LimitSec()), std::nullopt, 0);
}

bool ContinuousUseMonitor::LimitEnabled() const
{
    const std::lock_guard lock(m_mutex);
    return m_config.Enabled();
}

int ContinuousUseMonitor::LimitSec() const
{
    const std::lock_guard lock(m_mutex);
    return m_breakLane.Config.Enabled ? m_breakLane.Config.LimitSec() : m_nudgeLane.Config.LimitSec();
}

int ContinuousUseMonitor::UnbrokenSec() const
{
    const std::lock_guard lock(m_mutex);
    return LiveUsedSec();
}

std::optional<UpcomingMoment> ContinuousUseMonitor::Upcoming() const
{
    const std::lock_guard lock(m_mutex);
    const std::optional<UpcomingMoment> nudge = LaneUpcoming(m_nudgeLane);
    const std::optional<UpcomingMoment> breakMoment = LaneUpcoming(m_breakLane);
    if (nudge && breakMoment) {
        return breakMoment->SecondsLeft() < nudge->SecondsLeft() ? breakMoment : nudge;
    }
    return nudge ? nudge : breakMoment;
}

std::optional<UpcomingMoment> ContinuousUseMonitor::NudgeUpcoming() const
{
    const std::lock_guard lock(m_mutex);
    return LaneUpcoming(m_nudgeLane);
}

std::optional<UpcomingMoment> ContinuousUseMonitor::BreakUpcoming() const
{
    const std::lock_guard lock(m_mutex);
    return LaneUpcoming(m_breakLane);
}

std::vector<SessionAlertLane> ContinuousUseMonitor::Lanes() const
{
    const std::lock_guard lock(m_mutex);
    return { m_nudgeLane, m_breakLane };
}

} // namespace qv

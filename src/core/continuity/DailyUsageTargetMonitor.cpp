#include "continuity/DailyUsageTargetMonitor.h"

#include "common/IClock.h"
#include "common/PendingActions.h"
#include "common/Saturating.h"
#include "common/TimeProviderExtensions.h"
#include "exclusions/QuietTime.h"
#include "monitoring/IdleThreshold.h"
#include "storage/AppDatabase.h"
#include "storage/SettingKeys.h"

#include <algorithm>
#include <chrono>

namespace qv {

namespace {

constexpr char kWarnKey[] = "daily.warn";
constexpr char kBlockKey[] = "daily.block";

} // namespace

DailyUsageTargetMonitor::DailyUsageTargetMonitor(AppDatabase& database, SnoozeCounter& counter, QuietTime& quiet,
    const IClock& clock, IActivityEventStore& events, GuardStore& guards)
    : m_database(database)
    , m_counter(counter)
    , m_quiet(quiet)
    , m_clock(clock)
    , m_history(events, guards, clock)
{
    const std::lock_guard lock(m_mutex);
    FreshLanes();
    m_idleThresholdSec = IdleThreshold::Load(m_database);
    LoadConfig();
    m_currentDay = TimeProviderExtensions::Today(m_clock);
    m_usedSecToday = SeedUsedSec(m_currentDay);
}

void DailyUsageTargetMonitor::FreshLanes()
{
    m_warnLane = WarnSchedule { .Key = QString::fromLatin1(kWarnKey) };
    m_blockLane = RestrictSchedule {};
    m_blockLane.Key = QString::fromLatin1(kBlockKey);
}

void DailyUsageTargetMonitor::LoadConfig()
{
    m_config = DailyUsageTargetConfig::FromJson(m_database.GetSetting(SettingKeys::DailyUsageTarget));
    m_config.WarnRestrict.FitRepeat(m_idleThresholdSec, m_config.WarnRestrict.TargetMinutes());
}

double DailyUsageTargetMonitor::SeedUsedSec(QDate day)
{
    return m_config.Enabled ? m_history.TotalSec(day) : 0;
}

int DailyUsageTargetMonitor::FirstSec() const
{
    const std::int64_t minutes = std::max(1, m_config.WarnRestrict.WarnAfterMin());
    return Saturating::ToInt(minutes * 60);
}

int DailyUsageTargetMonitor::WholeUsed() const
{
    return Saturating::WholeSeconds(m_usedSecToday);
}

void DailyUsageTargetMonitor::OnSample(const ActivitySample& sample)
{
    PendingActions pending;
    {
        const std::lock_guard lock(m_mutex);
        const bool quiet = m_quiet.Holds(sample);
        if (sample.Foreground) {
            m_lastWindowId = sample.Foreground->WindowId;
        }
        const QDateTime& now = sample.At;
        const QDate day = TimeProviderExtensions::LocalDay(m_clock, now);
        bool rolled = false;
        if (day != m_currentDay) {
            rolled = RollToNewDay(day);
        }
        const double gap = m_lastSampleAt ? static_cast<double>(m_lastSampleAt->msecsTo(now)) / 1000.0 : 0;
        m_lastSampleAt = now;

        bool steppedAway = false;
        std::optional<DailyTargetWarn> warn;
        std::optional<DailyTargetBlock> block;
        if (gap > kStepAwayGapSec || sample.State == ActivityState::Idle
            || sample.InputIdle >= std::chrono::seconds(m_idleThresholdSec)) {
            steppedAway = TakeWarningDown();
        } else if (gap > 0 && m_config.Enabled) {
            m_usedSecToday = m_history.TotalSec(day);
            if (m_hold && m_hold->Covers(now)) {
                m_warnLane.Aim(m_config.WarnRestrict, WholeUsed(), FirstSec());
            } else {
                warn = EvaluateWarn();
                block = EvaluateBlock(now);
            }
        }

        if (quiet) {
            // A block that was answered before comes back even in quiet time.
            const bool holdBlock = block && !m_blockLane.Landed;
            HoldForLater(warn.has_value(), holdBlock);
            warn.reset();
            if (holdBlock) {
                block.reset();
            }
        }

        if (rolled) {
            pending.raise(ScreenAway);
        }
        if (steppedAway) {
            pending.raise(SteppedAway);
        }
        if (warn) {
            pending.raise(WarnDue, *warn);
        }
        if (block) {
            pending.raise(BlockDue, *block);
        }
    }
    pending.run();
}

std::optional<DailyTargetWarn> DailyUsageTargetMonitor::EvaluateWarn()
{
    const std::optional<SnoozeOffer> offer
        = m_warnLane.TryFire(m_config.WarnRestrict, WholeUsed(), FirstSec(), m_counter);
    if (!offer) {
        return std::nullopt;
    }
    m_warnShowing = m_config.WarnRestrict.WarnStyle == WarnStyle::FullScreen;
    m_warnedToday = true;
    return DailyTargetWarn { .UsedSecToday = WholeUsed(), .Snooze = *offer, .WindowId = m_lastWindowId };
}

std::optional<DailyTargetBlock> DailyUsageTargetMonitor::EvaluateBlock(const QDateTime& now)
{
    if (!m_blockLane.TryFire(m_config.WarnRestrict, WholeUsed(), now)) {
        return std::nullopt;
    }
    m_blockShowing = true;
    return DailyTargetBlock { .UsedSecToday = WholeUsed(),
        .Snooze = m_blockLane.Offer(m_config.WarnRestrict, m_counter),
        .WindowId = m_lastWindowId };
}

bool DailyUsageTargetMonitor::TakeWarningDown()
{
    if (!m_warnShowing) {
        return false;
    }
    // Back as soon as the user is.
    m_warnShowing = false;
    m_warnLane.AimAt(WholeUsed());
    return true;
}

void DailyUsageTargetMonitor::HoldForLater(bool warn, bool block)
{
    if (warn) {
        m_warnShowing = false;
        m_warnLane.AimAt(WholeUsed());
    }
    if (block) {
        m_blockShowing = false;
        m_blockLane.RetryAt(WholeUsed());
    }
}

bool DailyUsageTargetMonitor::RollToNewDay(QDate day)
{
    const bool wasShowing = m_warnShowing || m_blockShowing;
    m_currentDay = day;
    m_usedSecToday = SeedUsedSec(day);
    FreshLanes();
    m_warnShowing = false;
    m_blockShowing = false;
    m_warnedToday = false;
    m_hold.reset();
    return wasShowing;
}

// Answers and retries come for alerts that went out; those of a finished usage day (the roll took the
// block down and started fresh lanes) change nothing on the new day.

void DailyUsageTargetMonitor::AnswerWarn(PromptAnswer answer)
{
    const std::lock_guard lock(m_mutex);
    if (!m_warnedToday) {
        return;
    }
    m_warnShowing = false;
    m_warnLane.Answer(m_config.WarnRestrict, WholeUsed(), answer, m_counter);
}

void DailyUsageTargetMonitor::AnswerBlock(PromptAnswer answer)
{
    const std::lock_guard lock(m_mutex);
    if (!m_blockShowing) {
        return;
    }
    m_blockShowing = false;
    m_blockLane.Answer(m_config.WarnRestrict, answer, m_counter, m_clock.GetUtcNow());
}

void DailyUsageTargetMonitor::RetryWarnSoon(int seconds)
{
    const std::lock_guard lock(m_mutex);
    if (!m_warnedToday) {
        return;
    }
    m_warnShowing = false;
    m_warnLane.AimAt(Saturating::Sum(WholeUsed(), seconds));
}

void DailyUsageTargetMonitor::RetryBlockSoon(int seconds)
{
    const std::lock_guard lock(m_mutex);
    if (!m_blockShowing) {
        return;
    }
    m_blockShowing = false;
    m_blockLane.RetryAfter(seconds, m_clock.GetUtcNow());
}

void DailyUsageTargetMonitor::Reload()
{
    bool tookDown = false;
    {
        const std::lock_guard lock(m_mutex);
        const DailyUsageTargetConfig before = m_config;
        m_idleThresholdSec = IdleThreshold::Load(m_database);
        LoadConfig();
        if (m_config.ToJson() == before.ToJson()) {
            return;
        }
        tookDown = ApplyConfigChange(before.Enabled);
    }
    if (tookDown) {
        ScreenAway.raise();
    }
}

bool DailyUsageTargetMonitor::ApplyConfigChange(bool wasEnabled)
{
    const GroupConfig& config = m_config.WarnRestrict;
    bool tookDown = false;
    if (m_warnShowing && !(m_config.Enabled && config.WarnEnabled && config.WarnStyle == WarnStyle::FullScreen)) {
        m_warnShowing = false;
        tookDown = true;
    }
    if (m_blockShowing && !(m_config.Enabled && config.RestrictEnabled)) {
        m_blockShowing = false;
        tookDown = true;
    }
    if (!wasEnabled && m_config.Enabled) {
        m_usedSecToday = SeedUsedSec(TimeProviderExtensions::Today(m_clock));
    }
    m_hold = TimedHold(m_clock.GetUtcNow(), std::chrono::seconds(kEditHoldSec));
    if (!m_warnShowing) {
        m_warnLane.Unaim();
    }
    if (!m_blockShowing) {
        m_blockLane.Reset();
    }
    return tookDown;
}

bool DailyUsageTargetMonitor::Enabled() const
{
    const std::lock_guard lock(m_mutex);
    return m_config.Enabled;
}

std::optional<int> DailyUsageTargetMonitor::LimitMinutes() const
{
    const std::lock_guard lock(m_mutex);
    return m_config.Enabled ? m_config.WarnRestrict.TargetMinutes() : std::nullopt;
}

std::optional<UpcomingMoment> DailyUsageTargetMonitor::Upcoming() const
{
    const std::lock_guard lock(m_mutex);
    const GroupConfig& config = m_config.WarnRestrict;
    if (!m_config.Enabled) {
        return std::nullopt;
    }
    const int used = WholeUsed();
    const std::optional<int> warnAt = m_warnShowing ? std::nullopt : m_warnLane.UpcomingAt(config, used, FirstSec());
    return m_blockLane.NextMoment(config, warnAt, used, m_clock.GetUtcNow());
}

} // namespace qv

#include "alarms/AlarmMonitor.h"

#include "alarms/AlarmList.h"
#include "common/IClock.h"
#include "common/PendingActions.h"
#include "common/Saturating.h"
#include "common/TimeProviderExtensions.h"
#include "common/TimedHold.h"
#include "common/WallClock.h"
#include "exclusions/QuietTime.h"
#include "monitoring/IdleThreshold.h"
#include "storage/AppDatabase.h"
#include "storage/DayKey.h"
#include "storage/JsonSetting.h"
#include "storage/SettingKeys.h"

#include <algorithm>
#include <chrono>

namespace qv {

namespace {

QString LaneKey(const QString& alarmId, const char* lane)
{
    return QStringLiteral("alarm.") + alarmId + QLatin1Char('.') + QLatin1String(lane);
}

} // namespace

AlarmMonitor::AlarmMonitor(AppDatabase& database, SnoozeCounter& counter, QuietTime& quiet, const IClock& clock,
    IActivityEventStore& events, GuardStore& guards)
    : m_database(database)
    , m_counter(counter)
    , m_quiet(quiet)
    , m_clock(clock)
    , m_history(events, guards, clock)
{
    const std::lock_guard lock(m_mutex);
    m_idleThresholdSec = IdleThreshold::Load(m_database);
    LoadAlarms();
    m_currentDay = TimeProviderExtensions::Today(m_clock);
}

void AlarmMonitor::LoadAlarms()
{
    m_alarms = JsonSetting::Read<AlarmList>(m_database.GetSetting(SettingKeys::Alarms)).Alarms;
    for (AlarmConfig& alarm : m_alarms) {
        // A reminder never repeats sooner than the idle threshold.
        alarm.WarnRestrict.FitRepeat(m_idleThresholdSec);
    }
}

void AlarmMonitor::OnSample(const ActivitySample& sample)
{
    PendingActions pending;
    {
        const std::lock_guard lock(m_mutex);
        const bool quiet = m_quiet.Holds(sample);
        if (sample.Foreground) {
            m_lastWindowId = sample.Foreground->WindowId;
        }
        const QDateTime& now = sample.At;
        const std::int64_t nowSec = now.toSecsSinceEpoch();
        const QDate day = TimeProviderExtensions::LocalDay(m_clock, now);
        bool screenAway = false;
        if (day != m_currentDay) {
            screenAway = EndDay(nowSec);
            m_noticed.clear();
            m_currentDay = day;
        }
        const double gap = m_lastSampleAt ? static_cast<double>(m_lastSampleAt->msecsTo(now)) / 1000.0 : 0;
        if (!m_lastSampleAt || gap > kPresenceGapSec) {
            m_presentSince = now;
        }
        m_lastSampleAt = now;

        bool steppedAway = false;
        Found found;
        if (gap > kPresenceGapSec || sample.State == ActivityState::Idle
            || sample.InputIdle >= std::chrono::seconds(m_idleThresholdSec)) {
            // A warning the user walked away from is not repeated. One held back (quiet time, a
            // pause, an edit) or not yet due was never seen, and keeps its turn.
            for (auto& [id, ring] : m_rings) {
                if (ring.WarnShowing) {
                    steppedAway = true;
                    ring.WarnShowing = false;
                    ring.WarnDone = true;
                }
            }
        } else if (gap > 0) {
            screenAway = Evaluate(day, now, found) || screenAway;
        }

        if (quiet) {
            // A block that was answered before comes back even in quiet time.
            Found held { .Notices = std::move(found.Notices), .Warnings = std::move(found.Warnings), .Blocks = {} };
            std::vector<Due> shown;
            for (Due& block : found.Blocks) {
                const AlarmRing* ring = RingOf(block.AlarmId);
                (ring && !ring->BlockLane.Landed ? held.Blocks : shown).push_back(std::move(block));
            }
            HoldForLater(held);
            found = Found { .Notices = {}, .Warnings = {}, .Blocks = std::move(shown) };
        }

        if (screenAway) {
            pending.raise(ScreenAway);
        }
        if (steppedAway) {
            pending.raise(SteppedAway);
        }
        for (const Due& notice : found.Notices) {
            pending.raise(BlockSoon, notice.Prompt);
        }
        for (const Due& warning : found.Warnings) {
            pending.raise(WarnDue, warning.Prompt);
        }
        for (const Due& block : found.Blocks) {
            pending.raise(BlockDue, block.Prompt);
        }
    }
    pending.run();
}

bool AlarmMonitor::EditHolds(const QString& alarmId, std::int64_t fromSec, const QDateTime& now) const
{
    const auto edited = m_editedAt.find(alarmId);
    // Counted from the edit, so that a clock set back cannot stretch the hold.
    return edited != m_editedAt.end() && edited->second.toSecsSinceEpoch() >= fromSec
        && TimedHold(edited->second, std::chrono::seconds(kEditHoldSec)).Covers(now);
}

bool AlarmMonitor::Evaluate(QDate day, const QDateTime& now, Found& found)
{
    const QTimeZone zone = m_clock.LocalTimeZone();
    const std::int64_t nowSec = now.toSecsSinceEpoch();
    bool takenAway = false;
    std::optional<int> todayTotal;
    const auto total = [&] {
        if (!todayTotal) {
            todayTotal = m_history.TotalSec(day);
        }
        return *todayTotal;
    };

    for (const AlarmConfig& alarm : m_alarms) {
        const bool rings = alarm.RingsOn(day);
        const std::int64_t ringAt = rings ? alarm.RingAt(day, zone) : 0;

        // One notice per alarm and usage day, shortly before a block (not right after an edit).
        if (rings && alarm.IsRestrict() && nowSec < ringAt && nowSec >= ringAt - kNoticeSec
            && !EditHolds(alarm.Id, ringAt - kNoticeSec, now) && m_noticed.insert(alarm.Id).second) {
            found.Notices.push_back({ alarm.Id,
                AlarmPrompt { .AlarmId = alarm.Id,
                    .Message = alarm.RingMessage(),
                    .Time = alarm.Time,
                    .Snooze = {},
                    .WindowId = m_lastWindowId,
                    .Missed = false } });
        }

        const std::optional<QDate> ringDay = RingDay(alarm, day, rings, ringAt, nowSec);
        if (!ringDay) {
            continue;
        }
        const std::int64_t ringMoment = alarm.RingAt(*ringDay, zone);
        auto it = m_rings.find(alarm.Id);
        if (it == m_rings.end() || it->second.Day != *ringDay) {
            if (it != m_rings.end() && it->second.BlockShowing) {
                takenAway = true;
            }
            const bool missed = ringMoment * 1000 < m_presentSince.toMSecsSinceEpoch();
            const bool late = nowSec > ringMoment + kLateSec;
            AlarmRing ring = NewRing(alarm, *ringDay, missed, late);
            it = m_rings.insert_or_assign(alarm.Id, std::move(ring)).first;
        }
        AlarmRing& ring = it->second;
        if (!ring.UsedBeforeRingSec) {
            ring.UsedBeforeRingSec = m_history.SecondsBefore(*ringDay, ringMoment);
        }
        ring.UsedSinceRingSec = UsedSince(ring, day, total());

        // An alarm edited so that it rings now waits two minutes before it warns or blocks.
        if (EditHolds(alarm.Id, ringMoment, now)) {
            continue;
        }
        if (auto warning = TryWarn(ring)) {
            found.Warnings.push_back({ alarm.Id, std::move(*warning) });
        }
        if (alarm.IsRestrict() && nowSec >= alarm.BlockEndOn(*ringDay, zone)) {
            if (ring.BlockShowing) {
                ring.BlockShowing = false;
                takenAway = true;
            }
            // A ring of today stays, so that the alarm does not ring again today.
            if (*ringDay != day) {
                m_rings.erase(it);
            }
        } else if (auto block = TryBlock(ring, now)) {
            found.Blocks.push_back({ alarm.Id, std::move(*block) });
        }
    }
    return takenAway;
}

std::optional<QDate> AlarmMonitor::RingDay(
    const AlarmConfig& alarm, QDate day, bool rings, std::int64_t ringAt, std::int64_t nowSec) const
{
    if (rings && nowSec >= ringAt) {
        return day;
    }
    const auto it = m_rings.find(alarm.Id);
    if (it != m_rings.end() && it->second.Day != day) {
        return it->second.Day;
    }
    const QDate yesterday = day.addDays(-1);
    if (alarm.BlocksFrom(yesterday, nowSec, m_clock.LocalTimeZone())) {
        return yesterday;
    }
    return std::nullopt;
}

AlarmRing AlarmMonitor::NewRing(const AlarmConfig& alarm, QDate day, bool missed, bool late)
{
    AlarmRing ring;
    ring.Alarm = alarm;
    ring.Day = day;
    ring.WarnLane.Key = LaneKey(alarm.Id, "warn");
    ring.BlockLane.Key = LaneKey(alarm.Id, "block");
    if (RungToday().contains(alarm.Id)) {
        ring.WarnDone = !alarm.RemindAgain;
    } else if (late) {
        ring.WarnDone = true; // no warning at all, though a block still applies
    } else {
        ring.Missed = missed;
        ring.WarnLane.AimAt(0); // due at once
    }
    return ring;
}

int AlarmMonitor::UsedSince(AlarmRing& ring, QDate today, int todayTotal)
{
    const int before = ring.UsedBeforeRingSec.value_or(0);
    if (ring.Day == today) {
        return std::max(0, todayTotal - before);
    }
    if (!ring.DayTotalSec) {
        ring.DayTotalSec = m_history.TotalSec(ring.Day);
    }
    const std::int64_t afterRing = std::int64_t(*ring.DayTotalSec) - before;
    return afterRing <= 0 ? todayTotal : Saturating::Sum(todayTotal, afterRing);
}

std::optional<AlarmPrompt> AlarmMonitor::TryWarn(AlarmRing& ring)
{
    const GroupConfig& config = ring.Alarm.WarnRestrict;
    if (ring.WarnDone || !config.WarnEnabled) {
        return std::nullopt;
    }
    const std::optional<SnoozeOffer> offer = ring.WarnLane.TryFire(config, ring.UsedSinceRingSec, 0, m_counter);
    if (!offer) {
        return std::nullopt;
    }
    const bool missed = ring.Missed;
    ring.Missed = false;
    // A missed warning never takes the full screen.
    const bool fullScreen = config.WarnStyle == WarnStyle::FullScreen && !missed;
    ring.WarnShowing = fullScreen;
    ring.WarnDone = !fullScreen && !ring.Alarm.RemindAgain;
    MarkRung(ring.Alarm.Id);
    AlarmPrompt prompt = Prompt(ring, *offer);
    prompt.Missed = missed;
    return prompt;
}

std::optional<AlarmPrompt> AlarmMonitor::TryBlock(AlarmRing& ring, const QDateTime& now)
{
    if (!ring.BlockLane.TryFire(ring.Alarm.WarnRestrict, ring.UsedSinceRingSec, now)) {
        return std::nullopt;
    }
    ring.BlockShowing = true;
    MarkRung(ring.Alarm.Id);
    return Prompt(ring, ring.BlockLane.Offer(ring.Alarm.WarnRestrict, m_counter));
}

AlarmPrompt AlarmMonitor::Prompt(const AlarmRing& ring, const SnoozeOffer& offer) const
{
    return AlarmPrompt { .AlarmId = ring.Alarm.Id,
        .Message = ring.Alarm.RingMessage(),
        .Time = ring.Alarm.Time,
        .Snooze = offer,
        .WindowId = m_lastWindowId,
        .Missed = false };
}

void AlarmMonitor::HoldForLater(const Found& held)
{
    for (const Due& notice : held.Notices) {
        m_noticed.erase(notice.AlarmId); // given again after quiet time
    }
    for (const Due& warning : held.Warnings) {
        if (AlarmRing* ring = RingOf(warning.AlarmId)) {
            ring->WarnShowing = false;
            ring->WarnDone = false;
            ring->Missed = ring->Missed || warning.Prompt.Missed;
            ring->WarnLane.AimAt(ring->UsedSinceRingSec);
        }
    }
    for (const Due& block : held.Blocks) {
        if (AlarmRing* ring = RingOf(block.AlarmId)) {
            ring->BlockShowing = false;
            ring->BlockLane.RetryAt(ring->UsedSinceRingSec);
        }
    }
}

bool AlarmMonitor::EndDay(std::int64_t nowSec)
{
    const QTimeZone zone = m_clock.LocalTimeZone();
    bool takenAway = false;
    for (auto it = m_rings.begin(); it != m_rings.end();) {
        const AlarmRing& ring = it->second;
        if (ring.Alarm.IsRestrict() && nowSec < ring.Alarm.BlockEndOn(ring.Day, zone)) {
            ++it; // its block still runs
            continue;
        }
        takenAway = takenAway || ring.WarnShowing || ring.BlockShowing;
        it = m_rings.erase(it);
    }
    return takenAway;
}

bool AlarmMonitor::Forget(const QString& alarmId)
{
    const auto it = m_rings.find(alarmId);
    if (it == m_rings.end()) {
        return false;
    }
    const bool showing = it->second.WarnShowing || it->second.BlockShowing;
    m_rings.erase(it);
    return showing;
}

AlarmRing* AlarmMonitor::RingOf(const QString& alarmId)
{
    const auto it = m_rings.find(alarmId);
    return it == m_rings.end() ? nullptr : &it->second;
}

void AlarmMonitor::AnswerWarn(const QString& alarmId, PromptAnswer answer)
{
    const std::lock_guard lock(m_mutex);
    AlarmRing* ring = RingOf(alarmId);
    if (!ring) {
        return;
    }
    ring->WarnShowing = false;
    ring->WarnLane.Answer(ring->Alarm.WarnRestrict, ring->UsedSinceRingSec, answer, m_counter);
    ring->WarnDone = !ring->Alarm.RemindAgain && answer != PromptAnswer::Snoozed;
}

void AlarmMonitor::AnswerBlock(const QString& alarmId, PromptAnswer answer)
{
    const std::lock_guard lock(m_mutex);
    AlarmRing* ring = RingOf(alarmId);
    if (!ring) {
        return;
    }
    ring->BlockShowing = false;
    ring->BlockLane.Answer(ring->Alarm.WarnRestrict, answer, m_counter, m_clock.GetUtcNow());
}

void AlarmMonitor::RetryWarnSoon(const QString& alarmId, bool missed, int seconds)
{
    const std::lock_guard lock(m_mutex);
    AlarmRing* ring = RingOf(alarmId);
    if (!ring) {
        return;
    }
    ring->WarnShowing = false;
    ring->WarnDone = false;
    ring->Missed = ring->Missed || missed;
    ring->WarnLane.AimAt(Saturating::Sum(ring->UsedSinceRingSec, seconds));
}

void AlarmMonitor::RetryBlockSoon(const QString& alarmId, int seconds)
{
    const std::lock_guard lock(m_mutex);
    AlarmRing* ring = RingOf(alarmId);
    if (!ring) {
        return;
    }
    ring->BlockShowing = false;
    ring->BlockLane.RetryAfter(seconds, m_clock.GetUtcNow());
}

void AlarmMonitor::Reload()
{
    bool tookDown = false;
    {
        const std::lock_guard lock(m_mutex);
        std::map<QString, QString> before;
        for (const AlarmConfig& alarm : m_alarms) {
            before[alarm.Id] = JsonSetting::Write(alarm);
        }
        m_idleThresholdSec = IdleThreshold::Load(m_database);
        LoadAlarms();
        const QDateTime now = m_clock.GetUtcNow();
        std::set<QString> ids;
        for (const AlarmConfig& alarm : m_alarms) {
            ids.insert(alarm.Id);
            const auto kept = before.find(alarm.Id);
            if (kept == before.end() || kept->second != JsonSetting::Write(alarm)) {
                m_editedAt[alarm.Id] = now;
                m_noticed.erase(alarm.Id);
                tookDown = Forget(alarm.Id) || tookDown;
            }
        }
        for (auto it = m_rings.begin(); it != m_rings.end();) {
            if (ids.count(it->first) == 0) {
                tookDown = tookDown || it->second.WarnShowing || it->second.BlockShowing;
                it = m_rings.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (tookDown) {
        ScreenAway.raise();
    }
}

AlarmMonitor::Rung AlarmMonitor::StoredRung()
{
    // "yyyy-MM-dd|id,id,..."
    const QString text = m_database.GetSetting(SettingKeys::AlarmsRung);
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    const QDate day = bar < 0 ? QDate() : DayKey::TryParse(text.left(bar));
    if (!WallClock::CountHolds(day, m_currentDay)) {
        return Rung { .Day = m_currentDay, .Ids = {} };
    }
    return Rung { .Day = day, .Ids = text.mid(bar + 1).split(QLatin1Char(','), Qt::SkipEmptyParts) };
}

QStringList AlarmMonitor::RungToday()
{
    return StoredRung().Ids;
}

void AlarmMonitor::MarkRung(const QString& alarmId)
{
    Rung rung = StoredRung();
    if (rung.Ids.contains(alarmId)) {
        return;
    }
    rung.Ids.append(alarmId);
    m_database.SetSetting(
        SettingKeys::AlarmsRung, DayKey::Of(rung.Day) + QLatin1Char('|') + rung.Ids.join(QLatin1Char(',')));
}

} // namespace qv

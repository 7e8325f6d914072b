#pragma once

#include "alarms/AlarmConfig.h"
#include "alarms/AlarmPrompt.h"
#include "alarms/AlarmRing.h"
#include "common/ActivitySample.h"
#include "common/Event.h"
#include "guard/RuleEnums.h"
#include "reporting/UsageHistory.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace qv {

class AppDatabase;
class GuardStore;
class IActivityEventStore;
class IClock;
class QuietTime;
class SnoozeCounter;

// Rings the alarms: keeps one ring per alarm and usage day and raises WarnDue, BlockDue and BlockSoon
// (a block begins within two minutes) with an AlarmPrompt; ScreenAway when a shown warning or block is
// no longer wanted and SteppedAway when the user left a full-screen warning. An alarm rings only while
// the computer is in use: a warning that came due while nobody was there is shown later as missed
// (within an hour) or not at all; a block applies whenever the computer is used inside its window.
// Repeated warnings count minutes of use since the ring. The setting "alarms_rung" keeps which alarms
// rang on the current usage day across restarts; like every per-day count it holds until the usage day
// moves forward past its stored day.
//
// One lock guards every field; every operation takes it and events are raised after it is released.
// Runs on the UI thread except Reload, which the settings service calls after a save.
class AlarmMonitor {
public:
    static constexpr int kPresenceGapSec = 120; // a longer gap between samples means nobody was there
    static constexpr int kNoticeSec = 120; // a block notice comes this long before the block
    static constexpr int kEditHoldSec = 120; // an edited alarm waits this long before it rings
    static constexpr int kLateSec = 3600; // a warning this late is not shown at all

    // The history reads the shared event store and rule store.
    AlarmMonitor(AppDatabase& database, SnoozeCounter& counter, QuietTime& quiet, const IClock& clock,
        IActivityEventStore& events, GuardStore& guards);

    AlarmMonitor(const AlarmMonitor&) = delete;
    AlarmMonitor& operator=(const AlarmMonitor&) = delete;

    void OnSample(const ActivitySample& sample);
    // Answers to a full-screen warning and to a block; ignored for an alarm without a live ring.
    void AnswerWarn(const QString& alarmId, PromptAnswer answer);
    void AnswerBlock(const QString& alarmId, PromptAnswer answer);
    // The warning was not shown or was taken down: it may fire again when the use since the ring has
    // grown by that many seconds, keeping the missed mark when missed is true.
    void RetryWarnSoon(const QString& alarmId, bool missed, int seconds);
    // The block was not shown or was taken down: it may fire again that many seconds of time later.
    void RetryBlockSoon(const QString& alarmId, int seconds);
    // Takes up the stored alarms and idle threshold after a change.
    void Reload();

    Event<const AlarmPrompt&> WarnDue;
    Event<const AlarmPrompt&> BlockDue;
    Event<const AlarmPrompt&> BlockSoon;
    Event<> ScreenAway;
    Event<> SteppedAway;

private:
    struct Due {
        QString AlarmId;
        AlarmPrompt Prompt;
    };
    struct Found {
        std::vector<Due> Notices;
        std::vector<Due> Warnings;
        std::vector<Due> Blocks;
    };

    // All below run under m_mutex.
    void LoadAlarms();
    bool Evaluate(QDate day, const QDateTime& now, Found& found);
    std::optional<QDate> RingDay(
        const AlarmConfig& alarm, QDate day, bool rings, std::int64_t ringAt, std::int64_t nowSec) const;
    AlarmRing NewRing(const AlarmConfig& alarm, QDate day, bool missed, bool late);
    int UsedSince(AlarmRing& ring, QDate today, int todayTotal);
    std::optional<AlarmPrompt> TryWarn(AlarmRing& ring);
    std::optional<AlarmPrompt> TryBlock(AlarmRing& ring, const QDateTime& now);
    AlarmPrompt Prompt(const AlarmRing& ring, const SnoozeOffer& offer) const;
    void HoldForLater(const Found& held);
    bool EndDay(std::int64_t nowSec);
    bool Forget(const QString& alarmId);
    bool EditHolds(const QString& alarmId, std::int64_t fromSec, const QDateTime& now) const;
    // The alarms rung as stored, while they hold on the current usage day (a later stored day holds
    // too); else none, under the current day.
    struct Rung {
        QDate Day;
        QStringList Ids;
    };
    Rung StoredRung();
    QStringList RungToday();
    void MarkRung(const QString& alarmId);
    AlarmRing* RingOf(const QString& alarmId);

    AppDatabase& m_database;
    SnoozeCounter& m_counter;
    QuietTime& m_quiet;
    const IClock& m_clock;

    mutable std::mutex m_mutex; // guards every member below
    UsageHistory m_history;
    QList<AlarmConfig> m_alarms;
    std::map<QString, AlarmRing> m_rings;
    std::map<QString, QDateTime> m_editedAt;
    std::set<QString> m_noticed;
    std::int64_t m_lastWindowId = 0;
    int m_idleThresholdSec = 0;
    std::optional<QDateTime> m_lastSampleAt;
    QDateTime m_presentSince;
    QDate m_currentDay;
};

} // namespace qv

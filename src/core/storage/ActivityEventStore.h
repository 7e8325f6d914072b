#pragma once

#include "storage/IActivityEventStore.h"
#include "storage/RecentEvents.h"
#include "storage/SqliteError.h"

#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <vector>

namespace qv {

class AppDatabase;
class SqliteParams;
class SqliteStatement;
class TextInterner;

// The activity_event rows. The growing stretch is lengthened in memory and written only when the
// timeline writer asks and when it closes. A row or duration whose write fails stays in memory, every
// read shows it, and every later write first retries all of it in order; SaveFailed is raised once
// each time the store goes from fully saved to not. Ids are handed out by the store, so a stretch has
// its id even when its row cannot be written.
//
// Thread-safe. Writes hold the store's lock while they talk to the disk; reads that go to the disk run
// their query outside the lock and merge the unsaved state under it.
class ActivityEventStore final : public IActivityEventStore {
public:
    explicit ActivityEventStore(AppDatabase& database);

    std::int64_t Open(ActivityEvent& event) override;
    void Extend(std::int64_t id, std::int32_t seconds) override;
    void UpdateDuration(std::int64_t id, std::int32_t seconds) override;
    void Close(std::int64_t id, std::int32_t seconds) override;
    void KeepInMemoryFrom(std::int64_t start) override;

    std::vector<ActivityEvent> GetOverlapping(std::int64_t start, std::int64_t end) override;
    std::vector<ActivityEvent> GetAfter(std::int64_t id) override;
    std::int64_t NewestId() override;
    std::optional<ActivityEvent> GetLast() override;
    std::optional<ActivityEvent> GetFirst() override;
    std::optional<std::int64_t> GrowingId() override;

    // Reads one row of "id, start_ts, duration_sec, app, title, activity_state", its texts through the
    // interner; none for a state that is no ActivityState member.
    static std::optional<ActivityEvent> ReadRow(const SqliteStatement& row, TextInterner& texts);

private:
    using Condition = std::function<bool(const ActivityEvent&)>;

    // All of these run under m_mutex. A failure to report is kept in *failure and raised by the caller
    // after the lock is released.
    std::int64_t NextId();
    void WriteDuration(std::int64_t id, std::int32_t seconds, std::optional<SqliteError>& failure);
    void PersistInsert(const ActivityEvent& event, std::optional<SqliteError>& failure);
    void PersistDuration(std::int64_t id, std::int32_t seconds, std::optional<SqliteError>& failure);
    bool TryDrainQueue();
    bool FullySaved() const { return m_unsavedRows.empty() && m_unsavedDurations.empty(); }
    void Insert(const ActivityEvent& event);
    void Update(std::int64_t id, std::int32_t seconds);
    // Merges the unsaved rows, the growing stretch and the unsaved durations into rows read from disk;
    // keeps the rows that meet the condition with their in-memory lengths.
    std::vector<ActivityEvent> Patch(std::vector<ActivityEvent> rows, const Condition& condition) const;
    std::vector<ActivityEvent> QueryRows(const QString& text, std::optional<std::int64_t> value) const;
    // The readable rows of a query of kColumns; an unreadable row is left out and logged once per run,
    // and counted in *skipped when given.
    std::vector<ActivityEvent> ReadRows(const QString& text, const SqliteParams& params, std::size_t* skipped = nullptr,
        std::size_t expected = 0) const;
    // The ids whose length in memory is not on disk yet (under m_mutex).
    std::vector<std::int64_t> UnsavedLengthIds() const;
    // Adds the disk rows of those ids that the query did not return: a stretch whose final length is
    // still unsaved may reach a range only by that length, which a query on the stored end cannot see.
    void AddRowsById(std::vector<ActivityEvent>& rows, const std::vector<std::int64_t>& ids) const;
    std::optional<ActivityEvent> GetEdge(bool last);
    // The longest duration a row on disk can have: none until the disk was asked once.
    std::optional<std::int64_t> KnownLongest() const;
    void ReportAfterUnlock(std::unique_lock<std::mutex>& lock, const std::optional<SqliteError>& failure);

    AppDatabase& m_database;
    mutable std::mutex m_mutex; // guards every member below
    std::vector<ActivityEvent> m_unsavedRows; // oldest first
    std::map<std::int64_t, std::int32_t> m_unsavedDurations;
    std::optional<RecentEvents> m_window;
    std::optional<ActivityEvent> m_growing;
    std::int32_t m_savedLength = 0; // the growing stretch's duration as last written or queued
    std::int64_t m_lastId = 0;
    bool m_lastIdSet = false;
    // Together an upper bound of the durations on disk, which lets a read of a span long ago bound the
    // end index from above too: the longest duration on disk when first asked, and the longest this
    // store has written since (raised before each write). This store is the only writer of the rows.
    std::optional<std::int64_t> m_longestOnDisk;
    std::int64_t m_longestWritten = 0;
    // Rows per hour of span of the last span read, to size the next one's list: growing it row by row
    // moves every row several times over a month.
    std::atomic<double> m_rowsPerHour { 0 };
    mutable std::mutex m_skippedMutex; // guards m_skipped; may be taken while m_mutex is held
    mutable std::unordered_set<std::int64_t> m_skipped; // ids of unreadable rows already logged
};

} // namespace qv

#include "storage/ActivityEventStore.h"

#include "common/Log.h"
#include "storage/AppDatabase.h"
#include "storage/SqliteParams.h"
#include "storage/SqliteStatement.h"
#include "storage/TextInterner.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace qv {

namespace {

const QString kColumns = QStringLiteral("SELECT id, start_ts, duration_sec, app, title, activity_state");
// The rows that overlap [$start, $end), with $first the earliest start such a row can have.
const QString kOverlapping = kColumns
    + QStringLiteral("\nFROM activity_event INDEXED BY ix_activity_event_start\n"
                     "WHERE start_ts >= $first AND start_ts < $end AND end_ts > $start\n"
                     "ORDER BY start_ts;");

bool ByStart(const ActivityEvent& a, const ActivityEvent& b)
{
    return a.StartTs < b.StartTs;
}
bool ById(const ActivityEvent& a, const ActivityEvent& b)
{
    return a.Id < b.Id;
}

} // namespace

ActivityEventStore::ActivityEventStore(AppDatabase& database)
    : m_database(database)
{
}

std::optional<ActivityEvent> ActivityEventStore::ReadRow(const SqliteStatement& row, TextInterner& texts)
{
    // Nearly every row holds a state's exact name, which is told without making a text of it.
    const std::string_view name = row.TextBytes(5);
    const std::optional<ActivityState> state = name == "Active" ? std::optional(ActivityState::Active)
        : name == "Idle"                                        ? std::optional(ActivityState::Idle)
        : name == "Passive"                                     ? std::optional(ActivityState::Passive)
                                                                : parseActivityState(texts.Of(name));
    if (!state) {
        return std::nullopt;
    }
    return ActivityEvent {
        .Id = row.Int64(0),
        .StartTs = row.Int64(1),
        .DurationSec = row.Int(2),
        .App = texts.Of(row.TextBytes(3)),
        .Title = texts.Of(row.TextBytes(4)),
        .State = *state,
    };
}

// ---- writing ----------------------------------------------------------------------------------------

std::int64_t ActivityEventStore::Open(ActivityEvent& event)
{
    std::optional<SqliteError> failure;
    std::unique_lock lock(m_mutex);
    if (m_growing && m_growing->DurationSec != m_savedLength) {
        WriteDuration(m_growing->Id, m_growing->DurationSec, failure);
    }
    try {
        event.Id = NextId();
    } catch (...) {
        ReportAfterUnlock(lock, failure);
        throw;
    }
    const ActivityEvent copy = event;
    PersistInsert(copy, failure);
    if (m_window) {
        m_window->Keep(copy);
    }
    m_growing = copy;
    m_savedLength = copy.DurationSec;
    ReportAfterUnlock(lock, failure);
    return copy.Id;
}

void ActivityEventStore::Extend(std::int64_t id, std::int32_t seconds)
{
    std::optional<SqliteError> failure;
    std::unique_lock lock(m_mutex);
    if (m_growing && m_growing->Id == id) {
        m_growing->DurationSec = seconds;
        if (m_window) {
            m_window->Replace(*m_growing);
        }
        return;
    }
    WriteDuration(id, seconds, failure);
    ReportAfterUnlock(lock, failure);
}

void ActivityEventStore::UpdateDuration(std::int64_t id, std::int32_t seconds)
{
    std::optional<SqliteError> failure;
    std::unique_lock lock(m_mutex);
    WriteDuration(id, seconds, failure);
    ReportAfterUnlock(lock, failure);
}

void ActivityEventStore::Close(std::int64_t id, std::int32_t seconds)
{
    std::optional<SqliteError> failure;
    std::unique_lock lock(m_mutex);
    WriteDuration(id, seconds, failure);
    if (m_growing && m_growing->Id == id) {
        m_growing.reset();
    }
    ReportAfterUnlock(lock, failure);
}

std::int64_t ActivityEventStore::NextId()
{
    if (!m_lastIdSet) {
        std::int64_t base = m_window ? m_window->NewestId() : 0;
        try {
            base = std::max(base,
                m_database
                    .QueryOne<std::int64_t>(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM activity_event;"),
                        SqliteParams(), [](const SqliteStatement& row) { return row.Int64(0); })
                    .value_or(0));
        } catch (const SqliteError&) {
            // The window was loaded with the highest id on disk, and only this store adds rows, so its
            // newest id is a safe base. Without a window no id can be handed out safely.
            if (!m_window) {
                throw;
            }
        }
        m_lastId = base;
        m_lastIdSet = true;
    }
    return ++m_lastId;
}

void ActivityEventStore::WriteDuration(std::int64_t id, std::int32_t seconds, std::optional<SqliteError>& failure)
{
    PersistDuration(id, seconds, failure);
    if (m_growing && m_growing->Id == id) {
        m_savedLength = seconds;
        m_growing->DurationSec = seconds;
        if (m_window) {
            m_window->Replace(*m_growing);
        }
    } else if (m_window) {
        if (std::optional<ActivityEvent> kept = m_window->Find(id)) {
            m_window->Replace(kept->WithDuration(seconds));
        }
    }
}

void ActivityEventStore::PersistInsert(const ActivityEvent& event, std::optional<SqliteError>& failure)
{
    const bool wasSaved = FullySaved();
    if (!TryDrainQueue()) {
        m_unsavedRows.push_back(event);
        return;
    }
    try {
        Insert(event);
    } catch (const SqliteError& error) {
        m_unsavedRows.push_back(event);
        if (wasSaved) {
            failure = error;
        }
    }
}

void ActivityEventStore::PersistDuration(std::int64_t id, std::int32_t seconds, std::optional<SqliteError>& failure)
{
    const bool wasSaved = FullySaved();
    std::optional<SqliteError> ownFailure;
    if (TryDrainQueue()) {
        try {
            Update(id, seconds);
            return;
        } catch (const SqliteError& error) {
            ownFailure = error;
        }
    }
    const auto row
        = std::find_if(m_unsavedRows.begin(), m_unsavedRows.end(), [id](const ActivityEvent& e) { return e.Id == id; });
    if (row != m_unsavedRows.end()) {
        row->DurationSec = seconds; // its later INSERT carries the new length
    } else {
        m_unsavedDurations[id] = seconds;
    }
    if (wasSaved && ownFailure) {
        failure = ownFailure;
    }
}

bool ActivityEventStore::TryDrainQueue()
{
    std::size_t inserted = 0;
    try {
        for (; inserted < m_unsavedRows.size(); ++inserted) {
            Insert(m_unsavedRows[inserted]);
        }
    } catch (const SqliteError&) {
    }
    m_unsavedRows.erase(m_unsavedRows.begin(), m_unsavedRows.begin() + static_cast<std::ptrdiff_t>(inserted));
    if (!m_unsavedRows.empty()) {
        return false;
    }
    for (auto it = m_unsavedDurations.begin(); it != m_unsavedDurations.end();) {
        try {
            Update(it->first, it->second);
        } catch (const SqliteError&) {
            return false;
        }
        it = m_unsavedDurations.erase(it);
    }
    return true;
}

void ActivityEventStore::Insert(const ActivityEvent& event)
{
    m_longestWritten = std::max<std::int64_t>(m_longestWritten, event.DurationSec);
    m_database.Execute(QStringLiteral("INSERT INTO activity_event\n"
                                      "(id, start_ts, duration_sec, app, title, activity_state)\n"
                                      "VALUES ($id, $start, $dur, $app, $title, $state);"),
        SqliteParams()
            .Add("$id", event.Id)
            .Add("$start", event.StartTs)
            .Add("$dur", event.DurationSec)
            .Add("$app", event.App)
            .Add("$title", event.Title)
            .Add("$state", activityStateName(event.State)));
}

void ActivityEventStore::Update(std::int64_t id, std::int32_t seconds)
{
    m_longestWritten = std::max<std::int64_t>(m_longestWritten, seconds);
    // An id that is not on disk changes nothing, which counts as success.
    m_database.Execute(QStringLiteral("UPDATE activity_event SET duration_sec = $dur WHERE id = $id;"),
        SqliteParams().Add("$dur", seconds).Add("$id", id));
}

void ActivityEventStore::ReportAfterUnlock(
    std::unique_lock<std::mutex>& lock, const std::optional<SqliteError>& failure)
{
    lock.unlock();
    if (failure) {
        m_database.ReportSaveFailure(*failure);
    }
}

// ---- window -------------------------------------------------------------------------------------------

void ActivityEventStore::KeepInMemoryFrom(std::int64_t start)
{
    const std::lock_guard lock(m_mutex);
    if (m_window && start >= m_window->From()) {
        m_window->Advance(start);
    } else {
        // Every unsaved row is merged in, whether it reaches the window or not, so that the ones that do not
        // raise the floor id below.
        std::vector<ActivityEvent> rows
            = QueryRows(kColumns + QStringLiteral(" FROM activity_event WHERE start_ts >= $h OR end_ts > $h;"), start);
        AddRowsById(rows, UnsavedLengthIds());
        rows = Patch(std::move(rows), [](const ActivityEvent&) { return true; });
        const auto maxId = [this](const QString& text, const SqliteParams& params) {
            return m_database
                .QueryOne<std::int64_t>(text, params, [](const SqliteStatement& row) { return row.Int64(0); })
                .value_or(0);
        };
        std::int64_t floorId = maxId(
            QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM activity_event WHERE start_ts < $h AND end_ts <= $h;"),
            SqliteParams().Add("$h", start));
        // A stretch that does not reach the window by its length in memory stays out of it, and its id must
        // then count for the floor: an unsaved row, or a row on disk whose unsaved length is shorter than the
        // one written. Otherwise GetAfter would answer from a window that lacks it.
        std::erase_if(rows, [&](const ActivityEvent& row) {
            if (RecentEvents::Reaches(row, start)) {
                return false;
            }
            floorId = std::max(floorId, row.Id);
            return true;
        });
        const std::int64_t newestId = std::max(
            maxId(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM activity_event;"), SqliteParams()), m_lastId);
        std::sort(rows.begin(), rows.end(), [](const ActivityEvent& a, const ActivityEvent& b) {
            return a.StartTs != b.StartTs ? a.StartTs < b.StartTs : a.Id < b.Id;
        });
        m_window.emplace(start, std::move(rows), floorId, newestId);
    }
    if (m_growing) {
        m_window->Keep(*m_growing);
    }
}

// ---- reading ------------------------------------------------------------------------------------------

std::vector<ActivityEvent> ActivityEventStore::QueryRows(const QString& text, std::optional<std::int64_t> value) const
{
    SqliteParams params;
    if (value) {
        params.Add("$h", *value);
    }
    return ReadRows(text, params);
}

std::vector<ActivityEvent> ActivityEventStore::ReadRows(
    const QString& text, const SqliteParams& params, std::size_t* skipped, std::size_t expected) const
{
    std::vector<ActivityEvent> rows;
    rows.reserve(expected);
    // A span of days repeats a few dozen apps and a few hundred titles thousands of times.
    TextInterner texts(std::min<std::size_t>(expected, 256));
    m_database.ForEachRow(text, params, [&](const SqliteStatement& row) {
        if (std::optional<ActivityEvent> event = ReadRow(row, texts)) {
            rows.push_back(std::move(*event));
            return;
        }
        // One row the program cannot make sense of must not stop tracking, blocking or a report: it is
        // left out of every answer, and said once per run.
        if (skipped != nullptr) {
            ++*skipped;
        }
        const std::int64_t id = row.Int64(0);
        const std::lock_guard lock(m_skippedMutex);
        if (m_skipped.insert(id).second) {
            Log::Error(QStringLiteral("activity_event ") + QString::number(id)
                + QStringLiteral(" has an unknown activity_state \"") + row.Text(5)
                + QStringLiteral("\" and is left out of the timeline"));
        }
    });
    return rows;
}

std::vector<std::int64_t> ActivityEventStore::UnsavedLengthIds() const
{
    std::vector<std::int64_t> ids;
    ids.reserve(m_unsavedDurations.size());
    for (const auto& [id, seconds] : m_unsavedDurations) {
        ids.push_back(id);
    }
    return ids;
}

void ActivityEventStore::AddRowsById(std::vector<ActivityEvent>& rows, const std::vector<std::int64_t>& ids) const
{
    if (ids.empty()) {
        return;
    }
    std::unordered_set<std::int64_t> present;
    for (const ActivityEvent& row : rows) {
        present.insert(row.Id);
    }
    for (const std::int64_t id : ids) {
        if (!present.contains(id)) {
            std::vector<ActivityEvent> byId
                = QueryRows(kColumns + QStringLiteral(" FROM activity_event WHERE id = $h;"), id);
            rows.insert(rows.end(), byId.begin(), byId.end());
        }
    }
}

std::vector<ActivityEvent> ActivityEventStore::Patch(std::vector<ActivityEvent> rows, const Condition& condition) const
{
    if (!m_unsavedRows.empty() || m_growing) {
        std::unordered_set<std::int64_t> ids;
        for (const ActivityEvent& row : rows) {
            ids.insert(row.Id);
        }
        for (const ActivityEvent& unsaved : m_unsavedRows) {
            if (ids.insert(unsaved.Id).second) {
                rows.push_back(unsaved);
            }
        }
        // The growing stretch may reach the range only by its length in memory.
        if (m_growing && ids.insert(m_growing->Id).second) {
            rows.push_back(*m_growing);
        }
    }
    for (ActivityEvent& row : rows) {
        if (m_growing && row.Id == m_growing->Id) {
            row.DurationSec = m_growing->DurationSec;
        } else if (const auto it = m_unsavedDurations.find(row.Id); it != m_unsavedDurations.end()) {
            row.DurationSec = it->second;
        }
    }
    // Judged by the lengths in memory, which are the truth.
    std::erase_if(rows, [&](const ActivityEvent& row) { return !condition(row); });
    return rows;
}

std::optional<std::int64_t> ActivityEventStore::KnownLongest() const
{
    if (!m_longestOnDisk) {
        return std::nullopt;
    }
    return std::max(*m_longestOnDisk, m_longestWritten);
}

std::vector<ActivityEvent> ActivityEventStore::GetOverlapping(std::int64_t start, std::int64_t end)
{
    std::vector<std::int64_t> unsavedLengths;
    std::optional<std::int64_t> longest;
    {
        const std::lock_guard lock(m_mutex);
        if (m_window && start >= m_window->From()) {
            return m_window->Overlapping(start, end);
        }
        unsavedLengths = UnsavedLengthIds();
        longest = KnownLongest();
    }
    if (!longest) {
        // Once per store: a scan of the table, after which the writes keep the bound.
        const std::int64_t onDisk
            = m_database
                  .QueryOne<std::int64_t>(QStringLiteral("SELECT COALESCE(MAX(duration_sec), 0) FROM activity_event;"),
                      SqliteParams(), [](const SqliteStatement& row) { return row.Int64(0); })
                  .value_or(0);
        const std::lock_guard lock(m_mutex);
        m_longestOnDisk = std::max(m_longestOnDisk.value_or(onDisk), onDisk);
        longest = KnownLongest();
    }
    // A row that overlaps the span ends after its start, so it starts at most the longest duration before
    // it: that bounds the start index on both sides, a span long ago no longer walks every later row (as
    // the end index, bounded only from below, did), and the rows come in the order asked without a sort.
    // Stretches that began before the span, however long, still meet the bound.
    const double hours = std::max(0.0, static_cast<double>(end - start) / 3600.0);
    // A little over the last read's density, so that a span as dense as the last is read without moving.
    const double expected = std::min(hours * m_rowsPerHour.load() * 1.125 + 16.0, 1'000'000.0);
    for (;;) {
        SqliteParams params;
        params.Add("$start", start).Add("$end", end).Add("$first", start - *longest);
        std::vector<ActivityEvent> rows = ReadRows(kOverlapping, params, nullptr, static_cast<std::size_t>(expected));
        if (hours >= 1.0) {
            m_rowsPerHour.store(static_cast<double>(rows.size()) / hours);
        }
        AddRowsById(rows, unsavedLengths);
        const std::lock_guard lock(m_mutex);
        if (const std::int64_t now = *KnownLongest(); now > *longest) {
            // A longer stretch was written while the query ran; it may lie beyond the bound.
            longest = now;
            unsavedLengths = UnsavedLengthIds();
            continue;
        }
        rows = Patch(std::move(rows), [start, end](const ActivityEvent& e) {
            return e.StartTs < end && e.StartTs + static_cast<std::int64_t>(e.DurationSec) > start;
        });
        if (!std::is_sorted(rows.begin(), rows.end(), ByStart)) {
            std::stable_sort(rows.begin(), rows.end(), ByStart);
        }
        return rows;
    }
}

std::vector<ActivityEvent> ActivityEventStore::GetAfter(std::int64_t id)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_window && id >= m_window->FloorId()) {
            return m_window->After(id);
        }
    }
    std::vector<ActivityEvent> rows = ReadRows(
        kColumns + QStringLiteral(" FROM activity_event WHERE id > $id ORDER BY id;"), SqliteParams().Add("$id", id));
    const std::lock_guard lock(m_mutex);
    rows = Patch(std::move(rows), [id](const ActivityEvent& e) { return e.Id > id; });
    std::stable_sort(rows.begin(), rows.end(), ById);
    return rows;
}

std::int64_t ActivityEventStore::NewestId()
{
    const std::lock_guard lock(m_mutex);
    if (m_window) {
        return std::max(m_window->NewestId(), m_lastId);
    }
    const std::int64_t onDisk
        = m_database
              .QueryOne<std::int64_t>(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM activity_event;"),
                  SqliteParams(), [](const SqliteStatement& row) { return row.Int64(0); })
              .value_or(0);
    return std::max(onDisk, m_lastId);
}

std::optional<ActivityEvent> ActivityEventStore::GetEdge(bool last)
{
    const QString text = kColumns
        + (last ? QStringLiteral(" FROM activity_event ORDER BY start_ts DESC, id DESC LIMIT 1 OFFSET $h;")
                : QStringLiteral(" FROM activity_event ORDER BY start_ts ASC, id ASC LIMIT 1 OFFSET $h;"));
    // An unreadable row at the edge gives way to the next one.
    std::vector<ActivityEvent> rows;
    std::size_t skipped = 0;
    for (std::int64_t offset = 0; rows.empty() && std::cmp_equal(skipped, offset); ++offset) {
        rows = ReadRows(text, SqliteParams().Add("$h", offset), &skipped);
    }
    const std::lock_guard lock(m_mutex);
    rows = Patch(std::move(rows), [](const ActivityEvent&) { return true; });
    if (rows.empty()) {
        return std::nullopt;
    }
    const auto before = [](const ActivityEvent& a, const ActivityEvent& b) {
        return a.StartTs != b.StartTs ? a.StartTs < b.StartTs : a.Id < b.Id;
    };
    return last ? *std::max_element(rows.begin(), rows.end(), before)
                : *std::min_element(rows.begin(), rows.end(), before);
}

std::optional<ActivityEvent> ActivityEventStore::GetLast()
{
    return GetEdge(true);
}

std::optional<ActivityEvent> ActivityEventStore::GetFirst()
{
    return GetEdge(false);
}

std::optional<std::int64_t> ActivityEventStore::GrowingId()
{
    const std::lock_guard lock(m_mutex);
    if (m_growing) {
        return m_growing->Id;
    }
    return std::nullopt;
}

} // namespace qv

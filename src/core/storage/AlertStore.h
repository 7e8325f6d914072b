#pragma once

#include "storage/AlertRecord.h"

#include <QDateTime>
#include <atomic>
#include <optional>
#include <vector>

namespace qv {

class AppDatabase;

// The history of raised warnings, blocks and pauses (alert_log). Adding never interrupts: a failed
// write raises SaveFailed and the entry is lost. Version counts the successful adds and clears so that
// the history page knows when to reload. Any thread may call.
class AlertStore {
public:
    explicit AlertStore(AppDatabase& database);

    void Add(const AlertRecord& record);
    // Newest first (ties: the later-added first), at most count entries. Throws on a failed read or a
    // stored day that is no day key; a kind text that is no member reads as Warning.
    std::vector<AlertRecord> GetRecent(int count);
    // The time of the latest entry with exactly this kind and source, or none.
    std::optional<QDateTime> LastRaised(AlertKind kind, const QString& source);
    // Deletes every entry. Throws; Version then stays.
    void Clear();

    qint64 Version() const { return m_version.load(); }

private:
    AppDatabase& m_database;
    std::atomic<qint64> m_version { 0 };
};

} // namespace qv

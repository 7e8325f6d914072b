#pragma once

#include "storage/AuditFinding.h"

#include <QDate>
#include <QTimeZone>
#include <optional>
#include <vector>

namespace qv {

class AppDatabase;
class IActivityEventStore;

// A development check of the stored data: the timeline, the daily summaries and the logged rule
// visits. Reads only. Runs on the caller's thread with its own connections.
class ConsistencyAudit {
public:
    ConsistencyAudit() = delete;

    // The event findings, then the summary findings, then the visit findings, each in reading order;
    // empty when the data is consistent. The summaries are recomputed through `events` in the zone (none:
    // the machine's), skipping `leaveOut` (the current usage day, still being written). A failed read,
    // a stored day that is no day key or an outcome that is no OpenOutcome member ends the audit with
    // the error.
    static std::vector<AuditFinding> Run(AppDatabase& database, IActivityEventStore& events,
        const std::optional<QTimeZone>& zone, const std::optional<QDate>& leaveOut);

private:
    static void AuditEvents(AppDatabase& database, std::vector<AuditFinding>& findings);
    static void AuditSummaries(AppDatabase& database, IActivityEventStore& events, const QTimeZone& zone,
        const std::optional<QDate>& leaveOut, std::vector<AuditFinding>& findings);
    static void AuditOpens(AppDatabase& database, const QTimeZone& zone, std::vector<AuditFinding>& findings);
};

} // namespace qv

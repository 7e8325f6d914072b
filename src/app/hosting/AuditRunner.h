#pragma once

#include "storage/AuditFinding.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace qv {

class AppDatabase;
class IClock;

// Runs the consistency audit of a database and writes the report "audit.txt" into the default data
// folder, whichever database was audited: "# audit of <path> at <local time>", then "OK: no
// inconsistencies found" or "<n> finding(s):" followed by one finding a line, CR LF line ends, UTF-8
// without a byte-order mark, replacing an earlier report. The second line also goes to the log.
class AuditRunner {
public:
    AuditRunner() = delete;

    static constexpr const char* kReportFileName = "audit.txt";

    // Brings the schema up to date first (Initialize) unless prepare is false, which audits the file as
    // it is: the form for a database that another running copy holds, which must be neither recovered
    // nor migrated under it. "today" and the zone come from the clock; the report's time is the real
    // local time. Nothing is caught: a failure to open, audit or write propagates.
    static std::vector<AuditFinding> RunAndWrite(AppDatabase& database, const IClock& clock, bool prepare = true);

    // The report's lines for a database path, a local time and the findings.
    static QStringList ReportLines(
        const QString& dbPath, const QDateTime& localTime, const std::vector<AuditFinding>& findings);
    static QString ReportPath();
};

} // namespace qv

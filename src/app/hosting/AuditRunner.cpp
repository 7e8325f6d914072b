#include "AuditRunner.h"

#include "common/IClock.h"
#include "common/Log.h"
#include "common/TimeProviderExtensions.h"
#include "storage/ActivityEventStore.h"
#include "storage/AppDatabase.h"
#include "storage/AppFolders.h"
#include "storage/ConsistencyAudit.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

namespace qv {

QString AuditRunner::ReportPath()
{
    return QDir(AppFolders::AppDataFolder()).filePath(QString::fromLatin1(kReportFileName));
}

QStringList AuditRunner::ReportLines(
    const QString& dbPath, const QDateTime& localTime, const std::vector<AuditFinding>& findings)
{
    QStringList lines;
    lines << QStringLiteral("# audit of ") + QFileInfo(dbPath).absoluteFilePath() + QStringLiteral(" at ")
            + localTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (findings.empty()) {
        lines << QStringLiteral("OK: no inconsistencies found");
    } else {
        lines << QString::number(findings.size()) + QStringLiteral(" finding(s):");
    }
    for (const AuditFinding& finding : findings) {
        lines << finding.toString();
    }
    return lines;
}

std::vector<AuditFinding> AuditRunner::RunAndWrite(AppDatabase& database, const IClock& clock, bool prepare)
{
    if (prepare) {
        database.Initialize();
    }
    const QDate today = TimeProviderExtensions::Today(clock);
    ActivityEventStore events(database);
    std::vector<AuditFinding> findings = ConsistencyAudit::Run(database, events, clock.LocalTimeZone(), today);

    const QStringList lines = ReportLines(database.Connections().DbPath(), QDateTime::currentDateTime(), findings);
    AppFolders::CreatePrivateFolder(AppFolders::AppDataFolder());
    QSaveFile file(ReportPath());
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error(
            "cannot write " + ReportPath().toStdString() + ": " + file.errorString().toStdString());
    }
    QByteArray text;
    for (const QString& line : lines) {
        text += line.toUtf8() + "\r\n";
    }
    file.write(text);
    if (!file.commit()) {
        throw std::runtime_error(
            "cannot write " + ReportPath().toStdString() + ": " + file.errorString().toStdString());
    }
    Log::Info(lines.at(1));
    return findings;
}

} // namespace qv

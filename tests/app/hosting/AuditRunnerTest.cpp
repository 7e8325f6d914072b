#include "hosting/AuditRunner.h"

#include "HostingFixture.h"
#include "common/ManualClock.h"
#include "storage/AppDatabase.h"
#include "storage/AuditFinding.h"

#include <QTimeZone>

using namespace qv;
using namespace qv::test;

namespace {

class AuditRunnerTest : public HostingFixture {
protected:
    ManualClock m_clock { QDateTime(QDate(2024, 3, 12), QTime(10, 0), Qt::UTC), QTimeZone("Europe/Berlin") };

    QStringList ReportLines() const
    {
        QString text = QString::fromUtf8(ReadFile(AuditRunner::ReportPath()));
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }
};

TEST_F(AuditRunnerTest, ACleanScratchDatabaseGivesATwoLineReportInTheDefaultFolderAndTheLog)
{
    AppDatabase database(Path("temp/Quintavel-sim/data.db"));
    AuditRunner::RunAndWrite(database, m_clock);

    EXPECT_EQ(AuditRunner::ReportPath(), Path("roaming/Quintavel/audit.txt"));
    const QStringList lines = ReportLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(
        QStringLiteral("# audit of ") + Path("temp/Quintavel-sim/data.db") + QStringLiteral(" at ")))
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("OK: no inconsistencies found"));
    EXPECT_EQ(LogEntries(), QStringList { QStringLiteral("INFO OK: no inconsistencies found") });
    EXPECT_FALSE(ReadFile(AuditRunner::ReportPath()).startsWith("\xEF\xBB\xBF"));
}

TEST_F(AuditRunnerTest, FindingsAreCountedAndListedOneALine)
{
    const std::vector<AuditFinding> findings { { QStringLiteral("a"), QStringLiteral("one") },
        { QStringLiteral("b"), QStringLiteral("two") }, { QStringLiteral("c"), QStringLiteral("three") } };
    const QStringList lines = AuditRunner::ReportLines(
        QStringLiteral("/data/data.db"), QDateTime(QDate(2024, 3, 12), QTime(9, 5, 7)), findings);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("# audit of /data/data.db at 2024-03-12 09:05:07"));
    EXPECT_EQ(lines[1], QStringLiteral("3 finding(s):"));
    EXPECT_EQ(lines[2], findings[0].toString());
    EXPECT_EQ(lines[4], findings[2].toString());
}

TEST_F(AuditRunnerTest, ASecondAuditReplacesTheFirstReport)
{
    WriteFile(Path("roaming/Quintavel/audit.txt"), QByteArray("old\r\nold\r\nold\r\nold\r\n"));
    AppDatabase database(Path("roaming/Quintavel/data.db"));
    AuditRunner::RunAndWrite(database, m_clock);
    EXPECT_EQ(ReportLines().size(), 2);
}

// A database held by a running copy is audited as it is: a damaged file stays where it is (the copy
// that holds it decides), where a prepared audit sets it aside and starts afresh.
TEST_F(AuditRunnerTest, AnUnpreparedAuditNeverSetsTheFileAside)
{
    const QString db = Path("roaming/Quintavel/data.db");
    const QByteArray garbage(8192, 'x');
    WriteFile(db, garbage);
    AppDatabase held(db);
    EXPECT_ANY_THROW(AuditRunner::RunAndWrite(held, m_clock, false));
    EXPECT_EQ(ReadFile(db), garbage);
    EXPECT_FALSE(QFile::exists(AuditRunner::ReportPath()));

    AppDatabase own(db);
    AuditRunner::RunAndWrite(own, m_clock, true);
    EXPECT_FALSE(own.DamagedCopyPath().isNull());
    EXPECT_EQ(ReportLines().at(1), QStringLiteral("OK: no inconsistencies found"));
}

} // namespace

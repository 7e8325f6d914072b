#include "StoresFixture.h"
#include "storage/ActivityEventStore.h"

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <cstdio>

namespace qv {
namespace {

constexpr std::int64_t T0 = 1'700'000'000;
constexpr const char* kChildDbVariable = "QV_STORES_CRASH_DB";
constexpr const char* kChildTest = "StoreCrashChild.WritesUntilKilled";

void Report(const QString& line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

// Run by the crash test in a child process of this program: writes stretches the way the timeline
// writer does (lengthened in memory every 4 s, written every minute and on closing) until it is killed,
// and reports each write after it returned.
TEST(StoreCrashChild, WritesUntilKilled)
{
    const QString dbPath = qEnvironmentVariable(kChildDbVariable);
    if (dbPath.isEmpty()) {
        GTEST_SKIP() << "runs only as the crash test's child process";
    }
    AppDatabase database(dbPath);
    database.Initialize();
    ActivityEventStore store(database);
    std::int64_t start = T0;
    if (const std::optional<ActivityEvent> last = store.GetLast()) {
        start = last->StartTs + last->DurationSec;
    }
    store.KeepInMemoryFrom(start);
    for (int stretch = 0;; ++stretch) {
        ActivityEvent event { .StartTs = start,
            .App = QStringLiteral("app%1.exe").arg(stretch % 7),
            .Title = QStringLiteral("title %1").arg(stretch),
            .State = ActivityState::Active };
        const std::int64_t id = store.Open(event);
        Report(QStringLiteral("opened %1").arg(id));
        const int steps = 10 + (stretch * 7) % 31;
        std::int32_t length = 0;
        for (int step = 1; step <= steps; ++step) {
            length += 4;
            store.Extend(id, length);
            if (length % 60 == 0) {
                store.UpdateDuration(id, length);
                Report(QStringLiteral("saved %1 %2").arg(id).arg(length));
            }
        }
        store.Close(id, length);
        Report(QStringLiteral("closed %1 %2").arg(id).arg(length));
        start += length;
    }
}

class EventStoreCrash : public testing::StoresFixture { };

TEST_F(EventStoreCrash, KilledWriterLosesAtMostTheGrowingStretchsUnsavedMinute)
{
    QMap<qint64, int> written; // id -> length the child knew to be on disk
    QSet<qint64> closed;
    // Three runs into the same file, each killed at another point; each run continues the last.
    for (const int killAfter : { 40, 157, 433 }) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildDbVariable), DbPath());
        child.setProcessEnvironment(environment);
        child.start(
            QStringLiteral("/proc/self/exe"), { QStringLiteral("--gtest_filter=") + QLatin1String(kChildTest) });
        ASSERT_TRUE(child.waitForStarted(10000));

        QByteArray pending;
        int reports = 0;
        const auto take = [&](const QByteArray& bytes) {
            pending += bytes;
            qsizetype end = 0;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QStringList parts = QString::fromUtf8(pending.left(end)).split(QLatin1Char(' '));
                pending.remove(0, end + 1);
                if (parts.size() >= 2 && parts[0] == QLatin1String("opened")) {
                    written.insert(parts[1].toLongLong(), 0);
                } else if (parts.size() == 3
                    && (parts[0] == QLatin1String("saved") || parts[0] == QLatin1String("closed"))) {
                    written.insert(parts[1].toLongLong(), parts[2].toInt());
                    if (parts[0] == QLatin1String("closed")) {
                        closed.insert(parts[1].toLongLong());
                    }
                } else {
                    continue;
                }
                ++reports;
            }
        };
        while (reports < killAfter) {
            ASSERT_TRUE(child.waitForReadyRead(30000))
                << "the child stopped reporting: " << child.readAllStandardError().toStdString();
            take(child.readAllStandardOutput());
        }
        child.kill(); // SIGKILL, wherever the child is in its writes
        ASSERT_TRUE(child.waitForFinished(10000));
        take(child.readAllStandardOutput());
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

        AppDatabase reopened(DbPath());
        reopened.Initialize();
        EXPECT_TRUE(reopened.DamagedCopyPath().isNull()) << "the file survived the kill";
        SqliteConnection raw = Raw();
        EXPECT_TRUE(AppDatabase::QuickCheckOk(raw));

        const std::vector<ActivityEvent> onDisk = DiskEvents();
        QMap<qint64, ActivityEvent> byId;
        for (const ActivityEvent& e : onDisk) {
            byId.insert(e.Id, e);
        }
        for (auto it = written.constBegin(); it != written.constEnd(); ++it) {
            ASSERT_TRUE(byId.contains(it.key())) << "stretch " << it.key() << " was opened but is gone";
            const ActivityEvent& e = byId[it.key()];
            if (closed.contains(it.key())) {
                EXPECT_EQ(e.DurationSec, it.value()) << "closed stretch " << it.key() << " lost length";
            } else {
                // Still growing when killed: what was last written stays, and at most a minute is lost.
                EXPECT_GE(e.DurationSec, it.value()) << "growing stretch " << it.key();
            }
        }
        // No gaps in the ids, and the timeline still runs without overlaps.
        for (std::size_t i = 0; i < onDisk.size(); ++i) {
            EXPECT_EQ(onDisk[i].Id, static_cast<qint64>(i + 1));
            if (i > 0) {
                EXPECT_LE(onDisk[i - 1].StartTs + onDisk[i - 1].DurationSec, onDisk[i].StartTs);
            }
        }
        EXPECT_GE(onDisk.size(), static_cast<std::size_t>(written.size()));
        EXPECT_LE(onDisk.size(), static_cast<std::size_t>(written.size() + 1))
            << "at most the row being inserted at the kill is there unreported";
    }
}

} // namespace
} // namespace qv

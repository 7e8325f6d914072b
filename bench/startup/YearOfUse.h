// A year of stored use up to now in a program's database, for the measured runs of the running program.
#pragma once

#include "storage/AppDatabase.h"
#include "storage/SqliteConnection.h"
#include "storage/SqliteParams.h"
#include "storage/SqliteStatement.h"

#include <QDate>
#include <QDateTime>
#include <chrono>
#include <random>

namespace qv::bench {

// A year of use up to now: about 500 stretches a day over 40 apps, as the history benchmark stores it.
inline void WriteYear(const QString& dbPath)
{
    {
        AppDatabase database(dbPath);
        database.Initialize();
    }
    std::mt19937 random(2024);
    SqliteConnection connection(dbPath, std::chrono::milliseconds(1000));
    connection.Exec(QStringLiteral("BEGIN IMMEDIATE;"));
    SqliteStatement insert
        = connection.Prepare(QStringLiteral("INSERT INTO activity_event(start_ts, duration_sec, app, title, "
                                            "activity_state) VALUES ($s, $d, $a, $t, $st);"));
    const QDate today = QDate::currentDate();
    const std::int64_t now = QDateTime::currentSecsSinceEpoch() - 60;
    for (int day = 364; day >= 0; --day) {
        std::int64_t t = QDateTime(today.addDays(-day), QTime(8, 0)).toSecsSinceEpoch();
        for (int i = 0; i < 500 && t < now; ++i) {
            const int length = 4 * std::uniform_int_distribution<int>(1, 35)(random);
            const int app = std::uniform_int_distribution<int>(0, 39)(random);
            const int title = std::uniform_int_distribution<int>(0, 199)(random);
            insert.Bind(
                SqliteParams()
                    .Add("$s", t)
                    .Add("$d", length)
                    .Add("$a", app < 3 ? QStringLiteral("chrome.exe") : QStringLiteral("application-%1").arg(app))
                    .Add("$t", QStringLiteral("Page %1 - Site %2 - Google Chrome").arg(title).arg(title % 23))
                    .Add("$st", i % 8 == 7 ? "Idle" : "Active"));
            insert.Step();
            insert.Reset();
            t += length + (i % 16 == 0 ? std::uniform_int_distribution<int>(0, 120)(random) : 0);
        }
    }
    connection.Exec(QStringLiteral("COMMIT;"));
}

} // namespace qv::bench

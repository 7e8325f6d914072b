#include "storage/AppDatabase.h"

#include "storage/SchemaMigrator.h"

#include <QFile>
#include <array>
#include <stdexcept>

namespace qv {

AppDatabase::AppDatabase(const QString& dbPath)
    : m_connections(dbPath)
{
}

QString AppDatabase::DamagedCopyPath() const
{
    std::lock_guard lock(m_initMutex);
    return m_damagedCopyPath;
}

void AppDatabase::Initialize()
{
    std::lock_guard lock(m_initMutex);
    RefuseReadOnlyFile();
    bool damaged = false;
    try {
        damaged = !OpenAndMigrate();
    } catch (const SqliteError& error) {
        if (!error.IsDamage()) {
            throw; // busy, no rights, disk errors: not the file's fault, so never set it aside
        }
        damaged = true;
    }
    if (damaged) {
        StartFreshAfterDamage();
    }
}

void AppDatabase::RefuseReadOnlyFile() const
{
    // The engine opens a file it may not write for reading only, without an error. Every write of the run
    // would be lost, and the first read would leave a read-only shared-memory file beside it that keeps
    // later connections from writing even once the file may be written again; so this is asked on a
    // connection of its own that reads nothing.
    const SqliteConnection probe(m_connections.DbPath(), SqliteConnectionFactory::BusyTimeout);
    if (probe.IsReadOnly()) {
        throw SqliteError(
            SqliteError::Permission, QStringLiteral("no right to write the database file ") + m_connections.DbPath());
    }
}

bool AppDatabase::OpenAndMigrate()
{
    // Until the file is known to be sound, closing must not touch it or its side files: a damaged file is
    // set aside exactly as it was found.
    PooledConnection connection = m_connections.OpenForCheck();
    try {
        // Checked before switching to write-ahead logging, which would rewrite the file's header.
        if (!QuickCheckOk(*connection)) {
            connection.Discard();
            return false;
        }
        SqliteConnectionFactory::Exec(*connection, QStringLiteral("PRAGMA journal_mode = WAL;"));
        SchemaMigrator::Migrate(*connection);
    } catch (...) {
        connection.Discard();
        throw;
    }
    connection->SetCheckpointOnClose(true);
    return true;
}

void AppDatabase::StartFreshAfterDamage()
{
    // No pooled connection may keep the damaged file open while it is moved.
    m_connections.ClearPool();
    m_damagedCopyPath = MoveDamagedFilesAside(m_connections.DbPath(), QDateTime::currentDateTime());
    {
        // The settings read so far came from the damaged file.
        std::lock_guard lock(m_settingsMutex);
        m_settings.clear();
    }
    OpenAndMigrate();
}

bool AppDatabase::QuickCheckOk(SqliteConnection& connection)
{
    int rows = 0;
    bool ok = false;
    connection.Run(QStringLiteral("PRAGMA quick_check;"), SqliteParams(), [&](const SqliteStatement& row) {
        ++rows;
        ok = rows == 1 && row.IsText(0) && row.Text(0) == QLatin1String("ok");
    });
    return ok && rows == 1;
}

QString AppDatabase::MoveDamagedFilesAside(const QString& dbPath, const QDateTime& now)
{
    const QString target = dbPath + QStringLiteral(".damaged-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    auto move = [](const QString& from, const QString& to) {
        QFile file(from);
        if (QFile::exists(to) || !file.rename(to)) {
            throw std::runtime_error(QString(QStringLiteral("cannot move ") + from + QStringLiteral(" to ") + to
                + QStringLiteral(": ") + file.errorString())
                                         .toStdString());
        }
    };
    move(dbPath, target);
    for (const char* suffix : std::array { "-wal", "-shm" }) {
        const QString side = dbPath + QLatin1String(suffix);
        if (QFile::exists(side)) {
            move(side, target + QLatin1String(suffix));
        }
    }
    return target;
}

QString AppDatabase::GetSetting(const QString& key)
{
    {
        std::lock_guard lock(m_settingsMutex);
        if (const auto it = m_settings.constFind(key); it != m_settings.constEnd()) {
            return it->value_or(QString());
        }
    }
    const std::optional<QString> stored
        = QueryOne<QString>(QStringLiteral("SELECT value FROM setting WHERE key = $k;"), SqliteParams().Add("$k", key),
            [](const SqliteStatement& row) { return row.IsText(0) ? row.Text(0) : QString(); });
    std::optional<QString> value;
    if (stored && !stored->isNull()) {
        value = *stored;
    }
    std::lock_guard lock(m_settingsMutex);
    // The first entry wins: a value set meanwhile is newer than what was just read.
    const auto it = m_settings.constFind(key);
    if (it != m_settings.constEnd()) {
        return it->value_or(QString());
    }
    m_settings.insert(key, value);
    return value.value_or(QString());
}

void AppDatabase::SetSetting(const QString& key, const QString& value)
{
    if (value.isNull()) {
        throw std::invalid_argument("a setting's value must not be null; store \"\" for nothing");
    }
    {
        std::lock_guard lock(m_settingsMutex);
        m_settings.insert(key, value);
    }
    try {
        Execute(QStringLiteral("INSERT INTO setting(key, value) VALUES ($k, $v)\n"
                               "ON CONFLICT(key) DO UPDATE SET value = excluded.value;"),
            SqliteParams().Add("$k", key).Add("$v", value));
    } catch (const SqliteError& error) {
        ReportSaveFailure(error);
    }
}

void AppDatabase::ReportSaveFailure(const SqliteError& error)
{
    try {
        SaveFailed.raise(error);
    } catch (...) {
        // A handler that fails must not turn a kept-in-memory write into an interruption.
    }
}

int AppDatabase::Execute(const QString& text, const SqliteParams& params)
{
    PooledConnection connection = m_connections.Open();
    return connection->Run(text, params);
}

qint64 AppDatabase::ExecuteInsert(const QString& text, const SqliteParams& params)
{
    return QueryOne<qint64>(text, params, [](const SqliteStatement& row) { return row.Int64(0); }).value_or(0);
}

void AppDatabase::ForEachRow(const QString& text, const SqliteParams& params, const SqliteConnection::RowReader& onRow)
{
    PooledConnection connection = m_connections.Open();
    connection->Run(text, params, onRow);
}

} // namespace qv

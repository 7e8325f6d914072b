#pragma once

#include <QString>

namespace qv {

class SqliteConnection;
struct GuardGroup;

// The one definition of the database format and the steps that bring a database of any older version
// to the current one. The version lives in the file's user_version header field.
class SchemaMigrator {
public:
    static constexpr int CurrentVersion = 11;

    // Brings the open database to CurrentVersion inside one "BEGIN IMMEDIATE" transaction; a database
    // at that version or newer is left untouched. Throws on any failure, and the file then keeps its
    // old version and contents.
    static void Migrate(SqliteConnection& connection);

    static int GetUserVersion(SqliteConnection& connection);
    static void SetUserVersion(SqliteConnection& connection, int version);
    // Sees generated columns too (table_xinfo).
    static bool HasColumn(SqliteConnection& connection, const QString& table, const QString& column);
    // Inserts the setting unless the key already has a value.
    static void SeedSetting(SqliteConnection& connection, const QString& key, const QString& value);
    // Inserts the group and its members (patterns as given) and returns the group's new id.
    static qint64 InsertGroup(SqliteConnection& connection, const GuardGroup& group);

private:
    static void SeedDefaults(SqliteConnection& connection);
    static void SeedGuardDefaults(SqliteConnection& connection);
    static void MigrateToDefaultRules(SqliteConnection& connection);
    static void DropRemovedGuardFeatures(SqliteConnection& connection);
    static void DropRemovedProgressSystem(SqliteConnection& connection);
    static void AddActivityEndIndex(SqliteConnection& connection);
};

} // namespace qv

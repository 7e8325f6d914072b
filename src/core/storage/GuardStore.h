#pragma once

#include "guard/GuardGroup.h"
#include "storage/GroupDayStats.h"
#include "storage/OpenRecord.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace qv {

class AppDatabase;

// The rules (guard_group with their guard_member rows) and the log of visits, skips, blocks and pauses
// (guard_open). Saving and deleting a rule throw, so the rule screens can show the failure; logging a
// visit never interrupts: it reports through SaveFailed. Version counts the successful saves and deletes
// so that caches know when to reload. Any thread may call.
class GuardStore {
public:
    explicit GuardStore(AppDatabase& database);

    // The rules ordered by sort order, then id, each with its members in id order. Member rows of an
    // unknown match type are skipped.
    QList<GuardGroup> GetGroups();
    // Inserts a new group (Id 0) or updates an existing one, and replaces all its members (members with
    // a blank pattern are not stored; the others are stored trimmed). Returns the group's id. The ids of
    // the group and its stored members are written into the object only once the save committed.
    // Throws on any failure, saving a group whose row no longer exists included; nothing is saved then
    // and Version stays.
    qint64 SaveGroup(GuardGroup& group);
    // Deletes the group with its members and logged rows. Deleting an absent id succeeds. Throws.
    void DeleteGroup(qint64 id);
    // The patterns of every Website member of every group, enabled or not, in group order. Rebuilt only
    // after a change: between changes the same (shared) list is returned.
    QStringList RuleWebsites();
    // GetGroups, read once per change: between changes the same shared list is returned, so that the
    // many readers of the rules (each usage history, each report) do not read and decode them again.
    std::shared_ptr<const QList<GuardGroup>> Groups();

    // Writes the record and stores the new row id in it; returns the id, or 0 (record Id 0) when the
    // write failed, which raises SaveFailed.
    qint64 LogOpen(OpenRecord& record);
    // Sets the used seconds of one logged row; a failed write raises SaveFailed. Id 0 changes nothing.
    void UpdateUsed(qint64 id, int usedSec);
    // Whether a pause was logged on the usage day.
    bool PausedOn(const QDate& day);
    // The latest usage day a pause was logged on; invalid when none was.
    QDate LastPauseDay();
    // Per group and day within [first, last], ordered by day, then group id.
    std::vector<GroupDayStats> GetStats(const QDate& first, const QDate& last);
    // The logged rows of the days within [first, last], ordered by time, then id.
    std::vector<OpenRecord> GetOpens(const QDate& first, const QDate& last);

    qint64 Version() const { return m_version.load(); }

private:
    // Reads the rules again when they changed since the last read; m_rulesMutex held.
    void RefreshRules();

    AppDatabase& m_database;
    std::atomic<qint64> m_version { 0 };
    std::mutex m_rulesMutex; // guards m_groups, m_websites and m_rulesVersion
    std::shared_ptr<const QList<GuardGroup>> m_groups;
    QStringList m_websites;
    qint64 m_rulesVersion = -1;
};

} // namespace qv

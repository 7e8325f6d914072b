#pragma once

#include "storage/JsonCodec.h"

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

namespace qv {

// The day's snooze counts (setting "snooze_counts"): schedule id to number of snoozes taken, in the
// order the ids were first added. Stored as one JSON object, each member an id with its count; a
// repeated id in a stored text keeps its first place and its last count.
class SnoozeCounts {
public:
    using Entry = std::pair<QString, int>;

    // The count of `id`; 0 when absent.
    int value(const QString& id) const;
    bool contains(const QString& id) const;
    // Sets the count of `id`, keeping its place when present and appending it otherwise.
    void set(const QString& id, int count);
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    const QList<Entry>& entries() const { return m_entries; }

    bool operator==(const SnoozeCounts& other) const { return m_entries == other.m_entries; }

private:
    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_index; // id -> position in m_entries
};

template <> struct JsonCodec<SnoozeCounts> {
    static void write(JsonWriter& writer, const SnoozeCounts& value);
    static SnoozeCounts read(JsonReader& reader);
};

} // namespace qv

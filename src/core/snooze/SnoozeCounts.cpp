#include "snooze/SnoozeCounts.h"

namespace qv {

int SnoozeCounts::value(const QString& id) const
{
    const auto found = m_index.constFind(id);
    return found == m_index.constEnd() ? 0 : m_entries.at(*found).second;
}

bool SnoozeCounts::contains(const QString& id) const
{
    return m_index.contains(id);
}

void SnoozeCounts::set(const QString& id, int count)
{
    const auto found = m_index.constFind(id);
    if (found != m_index.constEnd()) {
        m_entries[*found].second = count;
        return;
    }
    m_index.insert(id, m_entries.size());
    m_entries.append({ id, count });
}

void JsonCodec<SnoozeCounts>::write(JsonWriter& writer, const SnoozeCounts& value)
{
    writer.beginObject();
    for (const auto& [id, count] : value.entries()) {
        writer.name(id);
        writer.writeInt(count);
    }
    writer.endObject();
}

SnoozeCounts JsonCodec<SnoozeCounts>::read(JsonReader& reader)
{
    SnoozeCounts counts;
    if (reader.atNull()) {
        reader.readNull();
        return counts;
    }
    reader.beginObject();
    std::string_view name;
    while (reader.nextMember(name)) {
        const QString id = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        counts.set(id, reader.readInt32());
    }
    return counts;
}

} // namespace qv

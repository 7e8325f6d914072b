#include "guard/CounterLoader.h"

#include "storage/GuardStore.h"

namespace qv {

CounterLoader::CounterLoader(GuardStore& store)
    : m_store(store)
{
}

std::map<qint64, DayCounters> CounterLoader::Load(const QDate& day)
{
    std::map<qint64, DayCounters> counters;
    for (const GroupDayStats& stats : m_store.GetStats(day, day)) {
        if (stats.GroupId == 0 || stats.Day != day) {
            continue;
        }
        DayCounters& entry = counters[stats.GroupId];
        entry.Opens += stats.Opens;
        entry.Skips += stats.Skips;
        entry.Overrides += stats.Overrides;
    }
    return counters;
}

} // namespace qv

#include "alerts/AlertLog.h"

#include "common/IClock.h"
#include "common/TimeProviderExtensions.h"
#include "storage/AlertStore.h"

namespace qv {

AlertLog::AlertLog(AlertStore& store, const IClock& clock)
    : m_store(store)
    , m_clock(clock)
{
}

void AlertLog::Record(AlertKind kind, const QString& source, const QString& message)
{
    const QDateTime now = m_clock.GetUtcNow();
    if (kind == AlertKind::Block) {
        // A clock set back before the stored entry gives a negative difference: nothing is written
        // until it is 600 s past that entry.
        const auto last = m_store.LastRaised(AlertKind::Block, source);
        if (last && last->msecsTo(now) < kBlockRepeatSec * 1000) {
            return;
        }
    }
    m_store.Add(AlertRecord { .When = now,
        .Day = TimeProviderExtensions::LocalDay(m_clock, now),
        .Kind = kind,
        .Source = source,
        .Message = message });
}

} // namespace qv

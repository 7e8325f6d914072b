#include "storage/SaveFailureLog.h"

#include "common/IClock.h"
#include "common/Log.h"
#include "storage/AppDatabase.h"

namespace qv {

SaveFailureLog::SaveFailureLog(AppDatabase& database, const IClock& clock)
    : m_clock(clock)
{
    m_subscription = database.SaveFailed.subscribeScoped([this](const SqliteError& error) {
        const std::int64_t now = m_clock.GetUtcNow().toMSecsSinceEpoch();
        std::int64_t last = m_lastLoggedMs.load();
        // Only the thread whose swap succeeds logs, so two failures at once give one entry.
        if (now - last >= IntervalMs && m_lastLoggedMs.compare_exchange_strong(last, now)) {
            Log::Error(QStringLiteral("saving to disk failed; kept in memory"), error);
        }
    });
}

} // namespace qv

#pragma once

#include "common/Subscription.h"

#include <atomic>
#include <cstdint>

namespace qv {

class AppDatabase;
class IClock;

// Logs the database's SaveFailed events as "saving to disk failed; kept in memory" with the error, at
// most once every ten minutes by the clock; the first failure is always logged, the others in between
// are dropped. Subscribed for as long as it lives; safe when failures arrive on several threads at once.
class SaveFailureLog {
public:
    static constexpr std::int64_t IntervalMs = 10 * 60 * 1000;

    SaveFailureLog(AppDatabase& database, const IClock& clock);

private:
    const IClock& m_clock;
    std::atomic<std::int64_t> m_lastLoggedMs { 0 }; // UTC milliseconds; 0 before the first entry
    Subscription m_subscription;
};

} // namespace qv

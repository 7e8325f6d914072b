#pragma once

#include "services/IEmergencyBypassService.h"

#include <QDate>
#include <mutex>

namespace qv {

class AppDatabase;
class IAppSettingsService;
class IClock;

// Counts the day's bypasses in the settings "emergency_bypass_used_day" (the usage day as
// yyyy-MM-dd) and "emergency_bypass_used". A usage day (from 05:00 local time) that moves forward past the
// stored one starts at 0 the first time the count is asked for; an earlier day (a zone further west)
// keeps the stored day and its count. The stored values move on only when a bypass is spent.
class EmergencyBypassService final : public IEmergencyBypassService {
public:
    // Everything given must outlive the service. clock: the run's clock.
    EmergencyBypassService(AppDatabase& database, IAppSettingsService& settings, const IClock& clock);

    int Remaining() override;
    bool CanBypass() override;
    bool TryConsume() override;

private:
    // Today's count, held in m_day / m_used. Call with m_mutex held.
    int UsedToday();

    AppDatabase& m_database;
    IAppSettingsService& m_settings;
    const IClock& m_clock;
    std::mutex m_mutex; // guards m_loaded, m_day and m_used
    bool m_loaded = false;
    QDate m_day; // the usage day the count belongs to, as stored; invalid for none
    int m_used = 0;
};

} // namespace qv

#include "services/EmergencyBypassService.h"

#include "common/IClock.h"
#include "common/TimeProviderExtensions.h"
#include "common/WallClock.h"
#include "services/IAppSettingsService.h"
#include "storage/AppDatabase.h"
#include "storage/DayKey.h"
#include "storage/SettingKeys.h"
#include "storage/SettingsTable.h"

#include <algorithm>

namespace qv {

EmergencyBypassService::EmergencyBypassService(
    AppDatabase& database, IAppSettingsService& settings, const IClock& clock)
    : m_database(database)
    , m_settings(settings)
    , m_clock(clock)
{
}

int EmergencyBypassService::UsedToday()
{
    if (!m_loaded) {
        m_day = DayKey::TryParse(m_database.GetSetting(SettingKeys::EmergencyBypassUsedDay));
        m_used = SettingsTable::ParseInt(m_database.GetSetting(SettingKeys::EmergencyBypassUsed)).value_or(0);
        m_loaded = true;
    }
    const QDate today = TimeProviderExtensions::Today(m_clock);
    if (!WallClock::CountHolds(m_day, today)) {
        m_day = today;
        m_used = 0;
    }
    return m_used;
}

int EmergencyBypassService::Remaining()
{
    const std::lock_guard lock(m_mutex);
    return std::max(0, m_settings.EmergencyBypassMax() - UsedToday());
}

bool EmergencyBypassService::CanBypass()
{
    return m_settings.EmergencyBypassEnabled() && Remaining() > 0;
}

bool EmergencyBypassService::TryConsume()
{
    const std::lock_guard lock(m_mutex);
    if (!m_settings.EmergencyBypassEnabled()) {
        return false;
    }
    const int used = UsedToday();
    if (used >= m_settings.EmergencyBypassMax()) {
        return false;
    }
    m_used = used + 1;
    m_database.SetSetting(SettingKeys::EmergencyBypassUsedDay, DayKey::Of(m_day));
    m_database.SetSetting(SettingKeys::EmergencyBypassUsed, QString::number(m_used));
    return true;
}

} // namespace qv

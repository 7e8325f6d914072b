#include "services/EmergencyBypassService.h"

#include "common/IClock.h"
#include "common/TimeProviderExtensions.h"
#include "services/IAppSettingsService.h"
#include "storage/AppDatabase.h"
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
        const QString day = m_database.GetSetting(SettingKeys::EmergencyBypassUsedDay);
        m_day = day.isNull() ? std::nullopt : std::optional<QString>(day);
        m_used = SettingsTable::ParseInt(m_database.GetSetting(SettingKeys::EmergencyBypassUsed)).value_or(0);
        m_loaded = true;
    }
    const QString today = TimeProviderExtensions::Today(m_clock).toString(Qt::ISODate);
    if (m_day != today) {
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
    m_database.SetSetting(SettingKeys::EmergencyBypassUsedDay, *m_day);
    m_database.SetSetting(SettingKeys::EmergencyBypassUsed, QString::number(m_used));
    return true;
}

} // namespace qv

#include "exclusions/QuietTime.h"

#include "exclusions/ExclusionMatch.h"
#include "storage/AppDatabase.h"
#include "storage/JsonSetting.h"
#include "storage/SettingKeys.h"

namespace qv {

QuietTime::QuietTime(AppDatabase& database)
    : m_database(database)
    , m_list(Load())
{
}

ExclusionList QuietTime::Load()
{
    return JsonSetting::Read<ExclusionList>(m_database.GetSetting(SettingKeys::Exclusions));
}

void QuietTime::Reload()
{
    ExclusionList list = Load();
    const std::lock_guard lock(m_mutex);
    m_list = std::move(list);
}

bool QuietTime::Holds(const ActivitySample& sample)
{
    const std::lock_guard lock(m_mutex);
    if (sample.Foreground && ExclusionMatch::Matches(m_list, sample.Foreground->App, sample.Foreground->Title)
        && (!m_lastExcludedAt || *m_lastExcludedAt < sample.At)) {
        m_lastExcludedAt = sample.At;
    }
    return m_lastExcludedAt && m_lastExcludedAt->msecsTo(sample.At) <= qint64(kHoldSec) * 1000;
}

} // namespace qv

#include "exclusions/QuietTime.h"

#include "storage/AppDatabase.h"
#include "storage/JsonSetting.h"
#include "storage/SettingKeys.h"

#include <algorithm>

namespace qv {

QuietTime::QuietTime(AppDatabase& database)
    : m_database(database)
    , m_patterns(Prepare(Load()))
{
}

std::vector<PreparedPattern> QuietTime::Prepare(const ExclusionList& list)
{
    std::vector<PreparedPattern> patterns;
    patterns.reserve(static_cast<std::size_t>(list.Items.size()));
    for (const ExcludedItem& item : list.Items) {
        patterns.emplace_back(item.MatchType, item.Pattern);
    }
    return patterns;
}

ExclusionList QuietTime::Load()
{
    return JsonSetting::Read<ExclusionList>(m_database.GetSetting(SettingKeys::Exclusions));
}

void QuietTime::Reload()
{
    std::vector<PreparedPattern> patterns = Prepare(Load());
    const std::lock_guard lock(m_mutex);
    m_patterns = std::move(patterns);
    m_lastAnswer.reset();
}

bool QuietTime::Excluded(const ForegroundInfo& window)
{
    if (!m_lastAnswer || m_lastAnswer->app != window.App || m_lastAnswer->title != window.Title) {
        const MatchSubject subject(window.App, window.Title);
        const bool excluded = std::any_of(m_patterns.cbegin(), m_patterns.cend(),
            [&](const PreparedPattern& pattern) { return pattern.Matches(subject); });
        m_lastAnswer = Answer { .app = window.App, .title = window.Title, .excluded = excluded };
    }
    return m_lastAnswer->excluded;
}

bool QuietTime::Holds(const ActivitySample& sample)
{
    const std::lock_guard lock(m_mutex);
    if (sample.Foreground && Excluded(*sample.Foreground) && (!m_lastExcludedAt || *m_lastExcludedAt < sample.At)) {
        m_lastExcludedAt = sample.At;
    }
    return m_lastExcludedAt && m_lastExcludedAt->msecsTo(sample.At) <= qint64(kHoldSec) * 1000;
}

} // namespace qv

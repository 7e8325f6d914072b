#pragma once

#include "common/ActivitySample.h"
#include "exclusions/ExclusionList.h"
#include "matching/PreparedPattern.h"

#include <QDateTime>
#include <mutex>
#include <optional>
#include <vector>

namespace qv {

class AppDatabase;

// Quiet time: while an excluded app or site is in front, and for 120 s after it was last seen, due
// warnings and blocks are held back. One instance is shared by the rule engine (tick thread, inside
// its lock) and the monitors (UI thread); it calls nothing outside itself but the pattern matcher and
// the settings read. Every caller passes the same samples and the last-seen time only moves forward,
// so all callers agree whatever order they call in. The list's patterns are prepared when it loads, and
// the answer for the last window is kept until another window comes or the list is reloaded (every
// caller asks about the same sample in turn).
class QuietTime {
public:
    static constexpr int kHoldSec = 120;

    // Loads the list from the setting "exclusions".
    explicit QuietTime(AppDatabase& database);

    // The setting's list: the starter list for a blank or unreadable value.
    ExclusionList Load();
    // Reloads the list (after the settings changed).
    void Reload();

    // Notes an excluded window in front, then answers whether quiet time holds at the sample's time:
    // within 120 s (inclusive) after the last excluded sample, or earlier than it.
    bool Holds(const ActivitySample& sample);

private:
    struct Answer {
        QString app;
        QString title;
        bool excluded = false;
    };

    static std::vector<PreparedPattern> Prepare(const ExclusionList& list);
    // Whether the window is excluded; under m_mutex.
    bool Excluded(const ForegroundInfo& window);

    AppDatabase& m_database;
    std::mutex m_mutex; // guards the three members below
    std::vector<PreparedPattern> m_patterns; // the list's items, in list order
    std::optional<Answer> m_lastAnswer; // for the last window asked about
    std::optional<QDateTime> m_lastExcludedAt; // never cleared
};

} // namespace qv

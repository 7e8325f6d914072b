#pragma once

#include <QString>

namespace qv {

class AppDatabase;

// The idle threshold setting as tracking uses it.
class IdleThreshold {
public:
    IdleThreshold() = delete;

    static constexpr int kDefaultSec = 120;
    static constexpr int kMinimumSec = 10;

    // The "idle_threshold_sec" setting in whole seconds: 120 when it is missing or no integer as the
    // settings read one (SettingsTable::ParseInt), otherwise at least 10. Throws only when the setting
    // cannot be read at all.
    static int Load(AppDatabase& database);

    // The same rule applied to a stored text (null for a missing row).
    static int FromText(const QString& text);
};

} // namespace qv

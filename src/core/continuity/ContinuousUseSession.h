#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace qv {

// The unbroken-use count kept across restarts (setting "continuous_use_session"), so that a restart is
// no break: when the unbroken stretch began as the count reckons it (the last activity less the counted
// seconds), the last activity, whether the break page was due, and the break page's snoozes taken in
// this stretch. Stored as "<start> <last activity> <due 0|1> <snoozes>", instants in Unix milliseconds.
struct ContinuousUseSession {
    std::int64_t StartMs = 0;
    std::int64_t LastActiveMs = 0;
    bool BreakDue = false;
    int BreakSnoozes = 0;

    QString ToText() const;
    // None for a text not in the stored form, a start after the last activity or negative snoozes.
    static std::optional<ContinuousUseSession> Parse(const QString& text);

    bool operator==(const ContinuousUseSession&) const = default;
};

} // namespace qv

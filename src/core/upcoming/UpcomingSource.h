#pragma once

namespace qv {

// Which limit an upcoming event belongs to.
enum class UpcomingSource : int { Rule = 0, DailyLimit = 1, SessionLimit = 2, Alarm = 3 };

} // namespace qv

#pragma once

namespace qv {

// What comes next of a limit.
enum class UpcomingKind : int { Warning = 0, Block = 1 };

// Which limit an upcoming event belongs to.
enum class UpcomingSource : int { Rule = 0, DailyLimit = 1, SessionLimit = 2, Alarm = 3 };

} // namespace qv

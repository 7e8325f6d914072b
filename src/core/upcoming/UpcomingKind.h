#pragma once

namespace qv {

// What comes next of a limit.
enum class UpcomingKind : int { Warning = 0, Block = 1 };

} // namespace qv

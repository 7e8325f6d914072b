#pragma once

#include <QString>
#include <optional>

namespace qv {

// The kind of an alert-log entry. Stored by name.
enum class AlertKind : int {
    Warning = 0,
    Block = 1,
    Pause = 2,
};

// The declared name, e.g. "Block"; a value outside the enumeration gives its number as text.
QString alertKindName(AlertKind kind);

// A declared name (exact letter case) or a member's number written as text; nothing for anything else.
std::optional<AlertKind> parseAlertKind(const QString& text);

} // namespace qv

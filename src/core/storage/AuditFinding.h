#pragma once

#include <QString>

namespace qv {

// One inconsistency found by the consistency audit: a short code and a one-line message.
struct AuditFinding {
    QString Code;
    QString Message;

    bool operator==(const AuditFinding&) const = default;

    // "[" + code + "] " + message
    QString toString() const;
};

} // namespace qv

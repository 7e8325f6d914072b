#include "storage/AuditFinding.h"

namespace qv {

QString AuditFinding::toString() const
{
    return QLatin1Char('[') + Code + QStringLiteral("] ") + Message;
}

} // namespace qv

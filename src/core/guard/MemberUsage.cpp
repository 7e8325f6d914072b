#include "guard/MemberUsage.h"

#include "reporting/Format.h"

#include <QStringList>

namespace qv {

QString MemberUsage::Label() const
{
    QStringList parts;
    if (Opens == 1) {
        parts.append(QStringLiteral("1 open"));
    } else if (Opens > 1) {
        parts.append(QString::number(Opens) + QStringLiteral(" opens"));
    }
    if (UsedSec >= 60) {
        parts.append(Format::Duration(UsedSec));
    }
    return parts.join(QStringLiteral(" · "));
}

} // namespace qv

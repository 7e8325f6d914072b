#include "alerts/AlertRank.h"

namespace qv {

QString alertRankName(AlertRank rank)
{
    switch (rank) {
    case AlertRank::Notification:
        return QStringLiteral("Notification");
    case AlertRank::FullScreenWarning:
        return QStringLiteral("FullScreenWarning");
    case AlertRank::Restrict:
        return QStringLiteral("Restrict");
    }
    return QString::number(int(rank));
}

} // namespace qv

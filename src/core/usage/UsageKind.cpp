#include "usage/UsageKind.h"

namespace qv {

QString usageKindName(UsageKind kind)
{
    switch (kind) {
    case UsageKind::App:
        return QStringLiteral("App");
    case UsageKind::Website:
        return QStringLiteral("Website");
    case UsageKind::OtherPages:
        return QStringLiteral("OtherPages");
    }
    return QString::number(static_cast<int>(kind));
}

} // namespace qv

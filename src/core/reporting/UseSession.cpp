#include "reporting/UseSession.h"

#include "reporting/Format.h"

#include <QTimeZone>

namespace qv {

QDateTime UseSession::StartUtc() const
{
    return QDateTime::fromSecsSinceEpoch(StartTs, QTimeZone::utc());
}

QDateTime UseSession::EndUtc() const
{
    return QDateTime::fromSecsSinceEpoch(EndTs, QTimeZone::utc());
}

QString UseSession::Label() const
{
    return Site ? *Site : Format::FriendlyApp(App);
}

} // namespace qv

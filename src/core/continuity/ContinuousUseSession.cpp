#include "continuity/ContinuousUseSession.h"

#include <QStringList>

namespace qv {

QString ContinuousUseSession::ToText() const
{
    return QStringLiteral("%1 %2 %3 %4").arg(StartMs).arg(LastActiveMs).arg(BreakDue ? 1 : 0).arg(BreakSnoozes);
}

std::optional<ContinuousUseSession> ContinuousUseSession::Parse(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 4) {
        return std::nullopt;
    }
    bool startRead = false;
    bool lastRead = false;
    bool snoozesRead = false;
    ContinuousUseSession session;
    session.StartMs = parts[0].toLongLong(&startRead);
    session.LastActiveMs = parts[1].toLongLong(&lastRead);
    session.BreakSnoozes = parts[3].toInt(&snoozesRead);
    if (!startRead || !lastRead || !snoozesRead || session.StartMs > session.LastActiveMs || session.BreakSnoozes < 0
        || (parts[2] != QLatin1String("0") && parts[2] != QLatin1String("1"))) {
        return std::nullopt;
    }
    session.BreakDue = parts[2] == QLatin1String("1");
    return session;
}

} // namespace qv

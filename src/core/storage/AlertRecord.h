#pragma once

#include "storage/AlertKind.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace qv {

// One entry of the alert log: a warning, block or pause that was shown.
struct AlertRecord {
    // When it was shown; stored as Unix seconds, so it reads back in whole seconds (in UTC).
    QDateTime When;
    // The usage day of When.
    QDate Day;
    AlertKind Kind = AlertKind::Warning;
    // What raised it, as a display name: a rule's name, "Session limit", "Daily limit", "Alarm".
    QString Source = QStringLiteral("");
    // The text that was shown.
    QString Message = QStringLiteral("");

    bool operator==(const AlertRecord&) const = default;

    // "AlertRecord { When = 03/10/2024 12:00:00 +00:00, Day = 03/10/2024, Kind = Block, Source = x,
    // Message = y }"
    QString toString() const;
};

} // namespace qv

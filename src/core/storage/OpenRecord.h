#pragma once

#include "guard/RuleEnums.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace qv {

// One logged visit, skip, override, block or pause of a rule (a guard_open row).
struct OpenRecord {
    // Row id, set by the store; 0 when the insert failed.
    qint64 Id = 0;
    // The rule, or none for a pause that belongs to no rule.
    std::optional<qint64> GroupId;
    // Unix seconds.
    qint64 Ts = 0;
    // The usage day of Ts; stored as its day key.
    QDate LocalDay;
    OpenOutcome Outcome = OpenOutcome::Opened;
    int Tier = 1;
    LimitReason Reason = LimitReason::None;
    int WaitSec = 0;
    // Allowance of the visit, seconds.
    int SessionSec = 0;
    // Seconds of use booked on the visit.
    int UsedSec = 0;
    // What was in front; for a visit the app and the title joined by " · ".
    QString Target = QStringLiteral("");

    bool operator==(const OpenRecord&) const = default;
};

} // namespace qv

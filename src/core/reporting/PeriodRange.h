#pragma once

#include "reporting/UsagePeriod.h"

#include <QDate>
#include <QString>

namespace qv {

// The usage days a period report covers, start and end included. Weeks run Monday to Sunday. An
// immutable value; the static operations are pure.
struct PeriodRange {
    UsagePeriod Period = UsagePeriod::Week;
    QDate Start;
    QDate End; // inclusive

    bool operator==(const PeriodRange&) const = default;

    QString toString() const;

    // The week or month around the anchor, or all time from the first date to today.
    static PeriodRange Containing(UsagePeriod period, QDate anchor, QDate first, QDate today);
    // The Monday on or before the date to the Sunday after it.
    static PeriodRange WeekOf(QDate date);
    // The first to the last day of the date's calendar month.
    static PeriodRange MonthOf(QDate date);

    // The week or month just before; all time is its own previous range.
    PeriodRange Previous() const;
    bool Contains(QDate date) const { return Start <= date && date <= End; }
};

} // namespace qv

#pragma once

#include "common/TimeSpan.h"

#include <QDateTime>
#include <QString>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace qv {

// Builds the text form of a value record: the type name, then each member as "Name = value",
// e.g. "ForegroundInfo { WindowId = 1, ProcessId = 2, App = chrome.exe, Title = }". A record without
// members reads "Name { }". Values are written without quotes; a missing value is written as nothing.
// Every form is independent of the user's locale.
class RecordText {
public:
    explicit RecordText(const QString& typeName);

    // Appends one member; call in declaration order.
    RecordText& add(const QString& name, const QString& valueText);

    QString toString() const;

    // Value forms.
    static QString of(const QString& text) { return text; }
    // Integers in plain decimal digits; bool as "True" or "False".
    template <std::integral T> static QString of(T number)
    {
        if constexpr (std::is_same_v<T, bool>) {
            return number ? QStringLiteral("True") : QStringLiteral("False");
        } else {
            return QString::number(number);
        }
    }
    // A span as [-][d.]hh:mm:ss[.fffffff], e.g. "00:00:05", "1.02:03:04", "00:00:00.5000000".
    static QString of(TimeSpan span);
    // An instant as "MM/dd/yyyy HH:mm:ss +hh:mm" in the offset the value carries (UTC gives
    // "+00:00"); an invalid date-time gives nothing.
    static QString of(const QDateTime& moment);

private:
    QString m_text;
    bool m_hasMembers = false;
};

} // namespace qv

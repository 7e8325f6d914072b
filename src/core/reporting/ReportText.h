#pragma once

#include "common/RecordText.h"
#include "reporting/UseSpan.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qv {

// Text forms the report records share for members RecordText has no form of: lists, optional values,
// dates and use spans. For test output and logs only.
class ReportText {
public:
    ReportText() = delete;

    // "[ a, b ]"; "[ ]" when empty.
    template <typename T> static QString List(const std::vector<T>& items)
    {
        QStringList parts;
        for (const T& item : items) {
            parts << Of(item);
        }
        return parts.isEmpty() ? QStringLiteral("[ ]")
                               : QStringLiteral("[ ") + parts.join(QStringLiteral(", ")) + QStringLiteral(" ]");
    }

    // A missing value reads as nothing, as in every record text.
    template <typename T> static QString Optional(const std::optional<T>& value)
    {
        return value ? Of(*value) : QString();
    }

    // "MM/dd/yyyy".
    static QString Of(QDate date) { return date.toString(QStringLiteral("MM/dd/yyyy")); }
    // "UseSpan { First = 07:00:00, Last = 22:30:00, Length = 15:30:00 }"
    static QString Of(const UseSpan& span)
    {
        return RecordText(QStringLiteral("UseSpan"))
            .add(QStringLiteral("First"), RecordText::of(span.First))
            .add(QStringLiteral("Last"), RecordText::of(span.Last))
            .add(QStringLiteral("Length"), RecordText::of(span.Length()))
            .toString();
    }
    static QString Of(int number) { return QString::number(number); }
    static QString Of(long long number) { return QString::number(number); }
    static QString Of(long number) { return QString::number(number); }
    static QString Of(double number) { return QString::number(number, 'g', 17); }
    // Any record with a toString().
    template <typename T> static QString Of(const T& record) { return record.toString(); }
};

} // namespace qv

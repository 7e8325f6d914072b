#pragma once

#include <QDate>
#include <QString>

namespace qv {

// The text key of a usage day, "yyyy-MM-dd" with ASCII digits whatever the user's locale. Every day
// stored in the database or in a setting uses it.
class DayKey {
public:
    static QString Of(const QDate& day);
    // Accepts exactly "yyyy-MM-dd" naming a real date; throws std::invalid_argument otherwise.
    static QDate Parse(const QString& text);
    // Like Parse, but an invalid QDate instead of the exception.
    static QDate TryParse(const QString& text);
};

} // namespace qv

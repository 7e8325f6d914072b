#include "storage/DayKey.h"

#include <stdexcept>

namespace qv {

namespace {
int digits(const QString& text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}
} // namespace

QString DayKey::Of(const QDate& day)
{
    if (!day.isValid() || day.year() < 1 || day.year() > 9999) {
        throw std::invalid_argument("DayKey::Of needs a date from year 1 to 9999");
    }
    // Built by hand: QDate::toString would follow no locale here either, but this states it.
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

QDate DayKey::TryParse(const QString& text)
{
    if (text.size() != 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-')) {
        return QDate();
    }
    const int year = digits(text, 0, 4);
    const int month = digits(text, 5, 2);
    const int day = digits(text, 8, 2);
    if (year < 1 || month < 0 || day < 0) {
        return QDate();
    }
    return QDate(year, month, day); // invalid for a month or day out of range
}

QDate DayKey::Parse(const QString& text)
{
    const QDate day = TryParse(text);
    if (!day.isValid()) {
        throw std::invalid_argument("not a day key (yyyy-MM-dd): " + text.toStdString());
    }
    return day;
}

} // namespace qv

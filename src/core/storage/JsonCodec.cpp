#include "storage/JsonCodec.h"

namespace qv {

namespace {

// Reads 1..maxDigits ASCII digits at `pos`; returns the number of digits read (0 when none).
int readDigits(const QString& text, qsizetype& pos, int maxDigits, int& value)
{
    int count = 0;
    value = 0;
    while (pos < text.size() && count < maxDigits) {
        const char16_t unit = text[pos].unicode();
        if (unit < u'0' || unit > u'9') {
            break;
        }
        value = value * 10 + (unit - u'0');
        ++pos;
        ++count;
    }
    return count;
}

} // namespace

QString formatJsonTime(const QTime& time)
{
    const QTime t = time.isValid() ? time : QTime(0, 0);
    QString text = QStringLiteral("%1:%2:%3")
                       .arg(t.hour(), 2, 10, QLatin1Char('0'))
                       .arg(t.minute(), 2, 10, QLatin1Char('0'))
                       .arg(t.second(), 2, 10, QLatin1Char('0'));
    if (t.msec() != 0) {
        // Seven digits of 100 ns; the time is held to the millisecond.
        text += QStringLiteral(".%1").arg(t.msec() * 10000, 7, 10, QLatin1Char('0'));
    }
    return text;
}

std::optional<QTime> parseJsonTime(const QString& text)
{
    qsizetype pos = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int msec = 0;
    // The first character must be a digit: no sign, no leading white space.
    if (readDigits(text, pos, 2, hours) == 0 || pos >= text.size() || text[pos] != u':') {
        return std::nullopt;
    }
    ++pos;
    if (readDigits(text, pos, 2, minutes) == 0) {
        return std::nullopt;
    }
    if (pos < text.size() && text[pos] == u':') {
        ++pos;
        if (readDigits(text, pos, 2, seconds) == 0) {
            return std::nullopt;
        }
        if (pos < text.size() && text[pos] == u'.') {
            ++pos;
            int fraction = 0;
            const int digits = readDigits(text, pos, 7, fraction);
            if (digits == 0) {
                return std::nullopt;
            }
            // Scale to 100 ns units, then keep whole milliseconds.
            for (int i = digits; i < 7; ++i) {
                fraction *= 10;
            }
            msec = fraction / 10000;
        }
    }
    if (pos != text.size() || hours > 23 || minutes > 59 || seconds > 59) {
        return std::nullopt;
    }
    return QTime(hours, minutes, seconds, msec);
}

QString formatJsonDate(const QDate& date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

std::optional<QDate> parseJsonDate(const QString& text)
{
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-') {
        return std::nullopt;
    }
    qsizetype pos = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    if (readDigits(text, pos, 4, year) != 4) {
        return std::nullopt;
    }
    pos = 5;
    if (readDigits(text, pos, 2, month) != 2) {
        return std::nullopt;
    }
    pos = 8;
    if (readDigits(text, pos, 2, day) != 2) {
        return std::nullopt;
    }
    if (year < 1 || !QDate::isValid(year, month, day)) {
        return std::nullopt;
    }
    return QDate(year, month, day);
}

} // namespace qv

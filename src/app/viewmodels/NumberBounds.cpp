#include "NumberBounds.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <utility>

namespace qv {

NumberBounds::NumberBounds(double minimum, double maximum, QString note)
    : m_minimum(minimum)
    , m_maximum(maximum)
    , m_note(std::move(note))
{
}

NumberBounds NumberBounds::AtMost(double minimum, double maximum, std::optional<double> cap)
{
    if (!cap) {
        return { minimum, maximum };
    }
    return { minimum, std::max(minimum, std::min(maximum, *cap)),
        QStringLiteral("Locked \u00B7 up to ") + Format(*cap) };
}

NumberBounds NumberBounds::AtLeast(double minimum, double maximum, std::optional<double> floor)
{
    if (!floor) {
        return { minimum, maximum };
    }
    const double lowest = std::max(minimum, *floor);
    return { lowest, std::max(maximum, lowest), QStringLiteral("Locked \u00B7 at least ") + Format(*floor) };
}

double NumberBounds::Total(double hours, double minutes) const
{
    const double total = hours * 60 + minutes;
    if (total < m_minimum) {
        return m_minimum;
    }
    if (total > m_maximum) {
        return m_maximum;
    }
    return total;
}

QString NumberBounds::Format(double value)
{
    double rounded = std::round(value * 100) / 100;
    if (rounded == 0) {
        rounded = 0; // no "-0"
    }
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(rounded, 'f', 2);
    const QString point = locale.decimalPoint();
    const QString zero = locale.zeroDigit();
    if (text.contains(point)) {
        while (text.endsWith(zero)) {
            text.chop(zero.size());
        }
        if (text.endsWith(point)) {
            text.chop(point.size());
        }
    }
    return text;
}

} // namespace qv

#include "common/RecordText.h"

#include <cstdlib>

namespace qv {

RecordText::RecordText(const QString& typeName)
    : m_text(typeName + QStringLiteral(" {"))
{
}

RecordText& RecordText::add(const QString& name, const QString& valueText)
{
    m_text += (m_hasMembers ? QStringLiteral(", ") : QStringLiteral(" ")) + name + QStringLiteral(" = ") + valueText;
    m_hasMembers = true;
    return *this;
}

QString RecordText::toString() const
{
    return m_text + QStringLiteral(" }");
}

QString RecordText::of(TimeSpan span)
{
    const std::int64_t ticks = span.count();
    // The magnitude as unsigned, so that the most negative value has one too.
    const std::uint64_t magnitude
        = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    constexpr std::uint64_t kPerSecond = 10'000'000;
    const std::uint64_t fraction = magnitude % kPerSecond;
    const std::uint64_t totalSeconds = magnitude / kPerSecond;
    const std::uint64_t days = totalSeconds / 86400;
    const std::uint64_t hours = totalSeconds / 3600 % 24;
    const std::uint64_t minutes = totalSeconds / 60 % 60;
    const std::uint64_t seconds = totalSeconds % 60;

    auto two = [](std::uint64_t value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    QString text;
    if (ticks < 0) {
        text += QLatin1Char('-');
    }
    if (days > 0) {
        text += QString::number(days) + QLatin1Char('.');
    }
    text += two(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(seconds);
    if (fraction > 0) {
        text += QLatin1Char('.') + QStringLiteral("%1").arg(fraction, 7, 10, QLatin1Char('0'));
    }
    return text;
}

QString RecordText::of(const QDateTime& moment)
{
    if (!moment.isValid()) {
        return {};
    }
    const int offset = moment.offsetFromUtc();
    const int magnitude = std::abs(offset);
    const QString zone = QStringLiteral("%1%2:%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(magnitude / 3600, 2, 10, QLatin1Char('0'))
                             .arg(magnitude / 60 % 60, 2, 10, QLatin1Char('0'));
    // QDateTime::toString with a format string reads the same in every locale.
    return moment.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss ")) + zone;
}

} // namespace qv

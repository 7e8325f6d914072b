#include "ConfessionText.h"

#include <QStringList>

namespace qv {

bool ConfessionText::Matches(const QString& typed, const QString& sentence)
{
    if (typed.trimmed().isEmpty()) {
        return false;
    }
    return Normalize(typed) == Normalize(sentence);
}

QString ConfessionText::Normalize(const QString& text)
{
    QString lowered = text.toLower();
    for (QChar& unit : lowered) {
        if (!unit.isLetter() && unit.category() != QChar::Number_DecimalDigit) {
            unit = QLatin1Char(' ');
        }
    }
    return lowered.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

} // namespace qv

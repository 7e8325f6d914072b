#include "guard/RuleColors.h"

namespace qv {

const QStringList& RuleColors::All()
{
    static const QStringList colors { QStringLiteral("#C2410C"), QStringLiteral("#B45309"), QStringLiteral("#7C3AED"),
        QStringLiteral("#2563EB"), QStringLiteral("#0F766E"), QStringLiteral("#BE185D"), QStringLiteral("#4B5563") };
    return colors;
}

QString RuleColors::ForNewRule(qsizetype existingRules)
{
    const qsizetype count = All().size();
    const qsizetype index = ((existingRules % count) + count) % count;
    return All().at(index);
}

} // namespace qv

#include "guard/GuardSentences.h"

#include <QRandomGenerator>

namespace qv {

const QStringList& GuardSentences::All()
{
    static const QStringList sentences { QStringLiteral("I am not perfect and that is okay"),
        QStringLiteral("Do not be harsh on yourself you are trying"), QStringLiteral("Quintavel is the best next step"),
        QStringLiteral("Comparison is the thief of joy"), QStringLiteral("The past is the past is the past"),
        QStringLiteral("Mindfulness allows bad thoughts to end") };
    return sentences;
}

QString GuardSentences::Pick()
{
    const QStringList& sentences = All();
    const auto index = static_cast<qsizetype>(QRandomGenerator::global()->bounded(static_cast<int>(sentences.size())));
    return index >= 0 && index < sentences.size() ? sentences.at(index) : sentences.first();
}

} // namespace qv

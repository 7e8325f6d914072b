#pragma once

#include <QString>
#include <QStringList>

namespace qv {

// The fixed sentences a prompt can ask the user to type, in order.
class GuardSentences {
public:
    static const QStringList& All();
    // One of the sentences, chosen uniformly at random from a shared thread-safe source.
    static QString Pick();
};

} // namespace qv

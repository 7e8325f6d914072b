#pragma once

#include "guard/GuardMember.h"
#include "monitoring/TitleMeaning.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

class GuardStore;

// Decides whether a new window title of the same app still belongs to the open stretch: it does while
// the title keeps its meaning (for a browser its site; for every app the set of rule members matching
// it and whether it is a system title). Caches every rule member and the meaning of the stretch's
// first title, both keyed on the rule-group store's change counter so a rule change takes effect at
// the next sample.
//
// Not thread-safe: used under the activity tracker's state lock only.
class StretchIdentity {
public:
    explicit StretchIdentity(GuardStore& guard);

    bool SameMeaning(const QString& app, const QString& oldTitle, const QString& newTitle);

    TitleMeaning MeaningOf(const QString& app, const QString& title);

    // Every member of every rule group, enabled or not, in store order; rebuilt when the rules changed.
    const QList<GuardMember>& Members();

private:
    struct CachedMeaning {
        qint64 version = 0;
        QString app;
        QString title;
        TitleMeaning meaning;
    };

    GuardStore& m_guard;
    QList<GuardMember> m_members;
    qint64 m_membersVersion = -1;
    std::optional<CachedMeaning> m_oldMeaning;
};

} // namespace qv

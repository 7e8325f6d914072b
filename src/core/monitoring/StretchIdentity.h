#pragma once

#include "guard/GuardMember.h"
#include "matching/PreparedPattern.h"
#include "monitoring/TitleMeaning.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace qv {

class GuardStore;

// Decides whether a new window title of the same app still belongs to the open stretch: it does while
// the title keeps its meaning (for a browser its site; for every app the set of rule members matching
// it and whether it is a system title). Caches every rule member with its pattern prepared, the meaning
// of the stretch's first title and that of the last title compared with it (a title that stays in
// front is worked out once), all keyed on the rule-group store's change counter so a rule change takes
// effect at the next sample.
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
    std::vector<PreparedPattern> m_patterns; // of m_members, in the same order
    qint64 m_membersVersion = -1;
    // The meaning of the title in the slot when it holds that title (for the same rules and app);
    // otherwise computed and kept there.
    const TitleMeaning& Cached(
        std::optional<CachedMeaning>& slot, qint64 version, const QString& app, const QString& title);

    std::optional<CachedMeaning> m_oldMeaning; // of the open stretch's first title
    std::optional<CachedMeaning> m_newMeaning; // of the last title compared with it
};

} // namespace qv

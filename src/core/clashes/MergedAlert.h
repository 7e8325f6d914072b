#pragma once

#include "alerts/AlertRank.h"
#include "alerts/AlertRequest.h"
#include "snooze/SnoozeOffer.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace qv {

// One toast or page that lists every reason of the requests merged into it. Immutable; built only by
// Of. The leader (strongest rank, then longest stay, then earliest) gives the rank, snooze and window;
// requests of its rank decide the stay, the sentence and the shake; weaker requests add only texts
// and source ids.
class MergedAlert {
public:
    using RequestList = std::vector<std::shared_ptr<const AlertRequest>>;

    // Separator of the lines: two blanks, a middle dot, two blanks.
    static const QString kSeparator;

    // The list must not be empty (std::invalid_argument naming "requests").
    static MergedAlert Of(const RequestList& requests);
    static std::shared_ptr<const AlertRequest> LeaderOf(const RequestList& requests);

    AlertRank Rank() const { return m_rank; }
    const QStringList& Reasons() const { return m_reasons; }
    const QStringList& Details() const { return m_details; }
    int StaySec() const { return m_staySec; }
    bool SentenceRequired() const { return m_sentenceRequired; }
    const SnoozeOffer& Snooze() const { return m_snooze; }
    bool ShakeAllowed() const { return m_shakeAllowed; }
    std::int64_t WindowId() const { return m_windowId; }
    const QStringList& SourceIds() const { return m_sourceIds; }
    const QStringList& Bodies() const { return m_bodies; }

    // The first three reasons joined by the separator; from four reasons on followed by the separator,
    // "+", the number beyond the third and " more".
    QString TopLine() const;
    QString DetailLine() const;
    QString BodyLine() const;

    bool operator==(const MergedAlert&) const = default;

    // "MergedAlert { Rank = Restrict, Reasons = [a, b], ..., TopLine = a  ·  b, DetailLine = , BodyLine = }"
    QString toString() const;

private:
    MergedAlert() = default;

    AlertRank m_rank = AlertRank::Notification;
    QStringList m_reasons;
    QStringList m_details;
    int m_staySec = 0;
    bool m_sentenceRequired = false;
    SnoozeOffer m_snooze;
    bool m_shakeAllowed = false;
    std::int64_t m_windowId = 0;
    QStringList m_sourceIds;
    QStringList m_bodies;
};

} // namespace qv

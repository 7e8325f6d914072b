#include "alerts/AlertRequest.h"

#include "common/RecordText.h"

namespace qv {

namespace {
template <typename C> QString callbackText(const C& callback)
{
    return callback ? QStringLiteral("set") : QString();
}
} // namespace

QString AlertRequest::toString() const
{
    return RecordText(QStringLiteral("AlertRequest"))
        .add(QStringLiteral("SourceId"), SourceId)
        .add(QStringLiteral("Rank"), alertRankName(Rank))
        .add(QStringLiteral("Reason"), Reason)
        .add(QStringLiteral("Detail"), Detail)
        .add(QStringLiteral("StaySec"), RecordText::of(StaySec))
        .add(QStringLiteral("SentenceRequired"), RecordText::of(SentenceRequired))
        .add(QStringLiteral("Snooze"), Snooze.toString())
        .add(QStringLiteral("ShakeAllowed"), RecordText::of(ShakeAllowed))
        .add(QStringLiteral("WindowId"), RecordText::of(WindowId))
        .add(QStringLiteral("Answered"), callbackText(Answered))
        .add(QStringLiteral("NotShown"), callbackText(NotShown))
        .add(QStringLiteral("Body"), Body)
        .add(QStringLiteral("Shown"), callbackText(Shown))
        .toString();
}

} // namespace qv

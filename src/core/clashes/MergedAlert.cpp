#include "clashes/MergedAlert.h"

#include "common/RecordText.h"

#include <algorithm>
#include <stdexcept>

namespace qv {

const QString MergedAlert::kSeparator = QStringLiteral("  \u00B7  ");

namespace {

MergedAlert::RequestList byRankDescending(const MergedAlert::RequestList& requests)
{
    MergedAlert::RequestList ordered = requests;
    std::stable_sort(
        ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return int(a->Rank) > int(b->Rank); });
    return ordered;
}

// Non-empty texts, each once (ordinal), in order.
template <typename Member> QStringList distinctLines(const MergedAlert::RequestList& ordered, Member member)
{
    QStringList lines;
    for (const auto& request : ordered) {
        const QString& text = (*request).*member;
        if (!text.isEmpty() && !lines.contains(text, Qt::CaseSensitive)) {
            lines.append(text);
        }
    }
    return lines;
}

QString firstThree(const QStringList& lines)
{
    return lines.mid(0, 3).join(MergedAlert::kSeparator);
}

QString listText(const QStringList& list)
{
    return QLatin1Char('[') + list.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

std::shared_ptr<const AlertRequest> MergedAlert::LeaderOf(const RequestList& requests)
{
    if (requests.empty()) {
        throw std::invalid_argument("requests");
    }
    RequestList ordered = requests;
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        if (a->Rank != b->Rank) {
            return int(a->Rank) > int(b->Rank);
        }
        return a->StaySec > b->StaySec;
    });
    return ordered.front();
}

MergedAlert MergedAlert::Of(const RequestList& requests)
{
    const auto leader = LeaderOf(requests);
    const RequestList ordered = byRankDescending(requests);
    MergedAlert alert;
    alert.m_rank = leader->Rank;
    alert.m_snooze = leader->Snooze;
    alert.m_windowId = leader->WindowId;
    alert.m_sourceIds.append(leader->SourceId);
    for (const auto& request : ordered) {
        if (request != leader) {
            alert.m_sourceIds.append(request->SourceId);
        }
    }
    alert.m_reasons = distinctLines(ordered, &AlertRequest::Reason);
    alert.m_details = distinctLines(ordered, &AlertRequest::Detail);
    alert.m_bodies = distinctLines(ordered, &AlertRequest::Body);
    alert.m_shakeAllowed = true;
    for (const auto& request : requests) {
        if (request->Rank != leader->Rank) {
            continue;
        }
        alert.m_staySec = std::max(alert.m_staySec, request->StaySec);
        alert.m_sentenceRequired = alert.m_sentenceRequired || request->SentenceRequired;
        alert.m_shakeAllowed = alert.m_shakeAllowed && request->ShakeAllowed;
    }
    return alert;
}

QString MergedAlert::TopLine() const
{
    QString line = firstThree(m_reasons);
    if (m_reasons.size() > 3) {
        line += kSeparator + QLatin1Char('+') + QString::number(m_reasons.size() - 3) + QStringLiteral(" more");
    }
    return line;
}

QString MergedAlert::DetailLine() const
{
    return firstThree(m_details);
}

QString MergedAlert::BodyLine() const
{
    return firstThree(m_bodies);
}

QString MergedAlert::toString() const
{
    return RecordText(QStringLiteral("MergedAlert"))
        .add(QStringLiteral("Rank"), alertRankName(m_rank))
        .add(QStringLiteral("Reasons"), listText(m_reasons))
        .add(QStringLiteral("Details"), listText(m_details))
        .add(QStringLiteral("StaySec"), RecordText::of(m_staySec))
        .add(QStringLiteral("SentenceRequired"), RecordText::of(m_sentenceRequired))
        .add(QStringLiteral("Snooze"), m_snooze.toString())
        .add(QStringLiteral("ShakeAllowed"), RecordText::of(m_shakeAllowed))
        .add(QStringLiteral("WindowId"), RecordText::of(m_windowId))
        .add(QStringLiteral("SourceIds"), listText(m_sourceIds))
        .add(QStringLiteral("Bodies"), listText(m_bodies))
        .add(QStringLiteral("TopLine"), TopLine())
        .add(QStringLiteral("DetailLine"), DetailLine())
        .add(QStringLiteral("BodyLine"), BodyLine())
        .toString();
}

} // namespace qv

#include "reporting/UsageSummary.h"

#include "common/RecordText.h"
#include "reporting/ReportText.h"
#include "reporting/UsageRanking.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace qv {

QString UsageSummary::toString() const
{
    return RecordText(QStringLiteral("UsageSummary"))
        .add(QStringLiteral("TotalSec"), RecordText::of(TotalSec))
        .add(QStringLiteral("TopApp"), ReportText::Optional(TopApp))
        .add(QStringLiteral("TopWebsite"), ReportText::Optional(TopWebsite))
        .add(QStringLiteral("SessionCount"), RecordText::of(SessionCount))
        .add(QStringLiteral("LongestSessionSec"), RecordText::of(LongestSessionSec))
        .add(QStringLiteral("Span"), ReportText::Optional(Span))
        .toString();
}

UsageSummary UsageSummary::Of(const UsageTotals::DayList& days, QDate today)
{
    return Of(days, today, UsageTotals::Sum(days, UsageFilter::Apps), UsageTotals::Sum(days, UsageFilter::Websites));
}

UsageSummary UsageSummary::Of(const UsageTotals::DayList& days, QDate today, const UsageTotals::SecondsMap& apps,
    const UsageTotals::SecondsMap& websites)
{
    UsageSummary summary;
    std::int64_t total = 0;
    for (const std::shared_ptr<const UsageDay>& day : days) {
        if (!day) {
            continue;
        }
        total += day->TotalSec();
        summary.SessionCount += day->SessionCount();
        summary.LongestSessionSec = std::max(summary.LongestSessionSec, day->LongestSessionSec());
    }
    summary.TotalSec = static_cast<int>(total);
    summary.TopApp = Top(apps);
    summary.TopWebsite = Top(websites);
    summary.Span = AverageSpan(days, today);
    return summary;
}

UsageSummary UsageSummary::Of(const UsageTotals::DayList* days, QDate today)
{
    if (days == nullptr) {
        throw std::invalid_argument("missing argument: days");
    }
    return Of(*days, today);
}

std::optional<UseSpan> UsageSummary::AverageSpan(const UsageTotals::DayList& days, QDate today)
{
    std::vector<TimeSpan> firsts;
    std::vector<TimeSpan> lasts;
    std::vector<TimeSpan> lastsBeforeToday;
    for (const std::shared_ptr<const UsageDay>& day : days) {
        if (!day || !day->Span()) {
            continue;
        }
        firsts.push_back(day->Span()->First);
        lasts.push_back(day->Span()->Last);
        if (day->Day() < today) {
            lastsBeforeToday.push_back(day->Span()->Last);
        }
    }
    if (firsts.empty()) {
        return std::nullopt;
    }
    return UseSpan { .First = Average(firsts), .Last = Average(lastsBeforeToday.empty() ? lasts : lastsBeforeToday) };
}

TimeSpan UsageSummary::Average(const std::vector<TimeSpan>& spans)
{
    if (spans.empty()) {
        return TimeSpan::zero();
    }
    double seconds = 0;
    for (const TimeSpan span : spans) {
        seconds += std::chrono::duration<double>(span).count();
    }
    // nearbyint under the default rounding mode rounds halves to the even neighbour.
    const double mean = std::nearbyint(seconds / static_cast<double>(spans.size()));
    return std::chrono::seconds(static_cast<std::int64_t>(mean));
}

std::optional<ItemSeconds> UsageSummary::Top(const UsageTotals::SecondsMap& seconds)
{
    std::optional<ItemSeconds> best;
    for (const auto& [item, value] : seconds) {
        if (value <= 0 || item.Kind == UsageKind::OtherPages) {
            continue;
        }
        if (!best || value > best->Seconds
            || (value == best->Seconds
                && (UsageRanking::OrdinalLess(item.Name, best->Item.Name)
                    || (item.Name == best->Item.Name && item.Kind < best->Item.Kind)))) {
            best = ItemSeconds { .Item = item, .Seconds = value };
        }
    }
    return best;
}

} // namespace qv

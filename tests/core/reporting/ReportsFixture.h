#pragma once

#include "core/history/HistoryFixture.h"
#include "reporting/AppUsageRow.h"
#include "reporting/ItemSeconds.h"
#include "reporting/RankedUsage.h"
#include "reporting/TimelineRow.h"
#include "reporting/UsageDay.h"
#include "reporting/UsageSummary.h"
#include "reporting/UsageTotals.h"
#include "usage/UsageItem.h"

#include <QString>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <utility>

namespace qv {

inline void PrintTo(const ItemSeconds& entry, std::ostream* os)
{
    *os << entry.toString().toStdString();
}

inline void PrintTo(const RankedUsage& ranked, std::ostream* os)
{
    *os << ranked.toString().toStdString();
}

inline void PrintTo(const TimelineRow& row, std::ostream* os)
{
    *os << row.toString().toStdString();
}

inline void PrintTo(const UsageSummary& summary, std::ostream* os)
{
    *os << summary.toString().toStdString();
}

inline void PrintTo(const AppUsageRow& row, std::ostream* os)
{
    *os << row.toString().toStdString();
}

inline void PrintTo(const UsageItem& item, std::ostream* os)
{
    *os << item.toString().toStdString();
}

namespace testing {

inline UsageItem App(const QString& name)
{
    return UsageItem { .Kind = UsageKind::App, .Name = name };
}
inline UsageItem App(const char* name)
{
    return App(QString::fromUtf8(name));
}
inline UsageItem Site(const char* name)
{
    return UsageItem { .Kind = UsageKind::Website, .Name = QString::fromUtf8(name) };
}
inline UsageItem OtherPages(const char* browser)
{
    return UsageItem { .Kind = UsageKind::OtherPages,
        .Name = QString::fromUtf8(browser) + QStringLiteral(" (other pages)") };
}

inline ItemSeconds Is(const UsageItem& item, int seconds)
{
    return ItemSeconds { .Item = item, .Seconds = seconds };
}

// A hand-made day: each item's seconds all in the given clock hour, in the given views.
inline std::shared_ptr<const UsageDay> MadeDay(QDate day,
    std::initializer_list<std::pair<UsageFilter, std::initializer_list<std::pair<UsageItem, int>>>> views,
    std::optional<UseSpan> span = std::nullopt, int sessions = 0, int longest = 0, int hour = 9)
{
    UsageDay::SliceMap slices;
    for (const auto& [filter, items] : views) {
        UsageSlice::HoursMap hours;
        for (const auto& [item, seconds] : items) {
            hours[item][static_cast<std::size_t>(hour)] += seconds;
        }
        slices.emplace(filter, UsageSlice(std::move(hours)));
    }
    return std::make_shared<const UsageDay>(day, std::move(slices), sessions, longest, span);
}

} // namespace testing
} // namespace qv

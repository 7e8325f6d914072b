#include "ScreenTimeTodayViewModel.h"

#include "ComputerUsagePageViewModel.h"
#include "common/TimeProviderExtensions.h"
#include "continuity/DailyUsageTargetMonitor.h"
#include "reporting/Format.h"
#include "reporting/IComputerUsageQuery.h"
#include "reporting/UsageHistory.h"

namespace qv {

ScreenTimeTodayViewModel::ScreenTimeTodayViewModel(
    IComputerUsageQuery& query, UsageHistory& history, const DailyUsageTargetMonitor& target, QObject* parent)
    : ViewModelBase(parent)
    , m_query(query)
    , m_history(history)
    , m_target(target)
{
}

void ScreenTimeTodayViewModel::Refresh()
{
    const int used = m_history.TotalSec(TimeProviderExtensions::Today(m_history.Clock()));
    SetProperty(m_screenTime, Format::DurationSec(used), { "screenTime" });
    SetProperty(m_lifePercent, Format::LifePercent(used, 1),
        { "lifePercent", "lifePercentText", "lifeIsLow", "lifeIsMid", "lifeIsHigh", "lifeBarValue", "lifeBarOver" });
    const auto comparison = ComputerUsagePageViewModel::DayComparison(used, m_query.SameTimeYesterdaySec(), true);
    SetProperty(m_compareText, comparison.Text, { "compareText", "hasCompare" });
    SetProperty(m_compareIsGood, comparison.Direction < 0, { "compareIsGood" });
    SetProperty(m_compareIsBad, comparison.Direction > 0, { "compareIsBad" });
    RefreshDailyLeft(used);
}

void ScreenTimeTodayViewModel::RefreshDailyLeft(int used)
{
    const std::optional<int> minutes = m_target.LimitMinutes();
    if (!minutes) {
        SetProperty(m_dailyLeftText, QString(), { "dailyLeftText", "hasDailyLeft" });
        SetProperty(m_dailyLimitPassed, false, { "dailyLimitPassed" });
        return;
    }
    const long long target = static_cast<long long>(*minutes) * 60;
    const bool passed = target - used <= 0;
    SetProperty(m_dailyLimitPassed, passed, { "dailyLimitPassed" });
    SetProperty(m_barMax, static_cast<double>(std::max<long long>(target, 1)), { "barMax" });
    SetProperty(m_barValue, static_cast<double>(std::min<long long>(used, target)), { "barValue" });
    const auto clampInt
        = [](long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); };
    const QString text = passed ? Format::Duration(clampInt(used - target)) + QStringLiteral(" over daily limit")
                                : Format::Duration(clampInt(target - used)) + QStringLiteral(" left today");
    SetProperty(m_dailyLeftText, text, { "dailyLeftText", "hasDailyLeft" });
}

} // namespace qv

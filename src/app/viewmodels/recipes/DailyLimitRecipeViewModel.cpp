#include "DailyLimitRecipeViewModel.h"

#include "common/Saturating.h"
#include "reporting/Format.h"
#include "services/IRecipeService.h"

namespace qv {

DailyLimitRecipeViewModel::DailyLimitRecipeViewModel(
    IRecipeService& recipes, IWindowService& windows, Messenger& messenger, QObject* parent)
    : RecipeViewModel(messenger, QStringLiteral("dailylimit"), parent)
    , m_recipes(recipes)
    , m_windows(windows)
{
}

void DailyLimitRecipeViewModel::setLimitHours(double value)
{
    if (value == m_limitHours) {
        return;
    }
    m_limitHours = value;
    SetIsDone(IsApplied());
    emit limitHoursChanged();
}

void DailyLimitRecipeViewModel::setWarnBeforeMinutes(double value)
{
    if (value == m_warnBeforeMinutes) {
        return;
    }
    m_warnBeforeMinutes = value;
    SetIsDone(IsApplied());
    emit warnBeforeMinutesChanged();
}

bool DailyLimitRecipeViewModel::IsApplied()
{
    return m_recipes.IsDailyLimitSet(limitMinutes(), Whole(m_warnBeforeMinutes));
}

QFuture<void> DailyLimitRecipeViewModel::ApplyAsync()
{
    const std::optional<int> existing = m_recipes.DailyLimitMinutes();
    const int limit = limitMinutes();
    const int before = Whole(m_warnBeforeMinutes);
    return ReplaceAfterConfirming(m_windows, existing.has_value(), QStringLiteral("Replace your daily limit?"),
        QStringLiteral("Already set to ")
            + Format::Duration(Saturating::ToInt(std::int64_t { existing.value_or(0) } * 60)) + QLatin1Char('.'),
        [this, limit, before] { return m_recipes.SetDailyLimit(limit, before); });
}

} // namespace qv

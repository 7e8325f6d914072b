#include "SessionNudgeRecipeViewModel.h"

#include "services/IRecipeService.h"

namespace qv {

SessionNudgeRecipeViewModel::SessionNudgeRecipeViewModel(
    IRecipeService& recipes, IWindowService& windows, Messenger& messenger, QObject* parent)
    : RecipeViewModel(messenger, QStringLiteral("sessionlimit"), parent)
    , m_recipes(recipes)
    , m_windows(windows)
{
}

void SessionNudgeRecipeViewModel::setEveryMinutes(double value)
{
    if (value == m_everyMinutes) {
        return;
    }
    m_everyMinutes = value;
    SetIsDone(IsApplied());
    emit everyMinutesChanged();
}

bool SessionNudgeRecipeViewModel::IsApplied()
{
    return m_recipes.IsSessionNudgeSet(Whole(m_everyMinutes));
}

QFuture<void> SessionNudgeRecipeViewModel::ApplyAsync()
{
    const std::optional<int> existing = m_recipes.SessionNudgeMinutes();
    const int minutes = Whole(m_everyMinutes);
    return ReplaceAfterConfirming(m_windows, existing.has_value(), QStringLiteral("Replace your session nudge?"),
        QStringLiteral("Already set to %1 min.").arg(existing.value_or(0)),
        [this, minutes] { return m_recipes.SetSessionNudge(minutes); });
}

} // namespace qv

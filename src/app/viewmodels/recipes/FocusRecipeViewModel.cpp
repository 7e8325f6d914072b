#include "FocusRecipeViewModel.h"

#include "services/IRecipeService.h"

namespace qv {

FocusRecipeViewModel::FocusRecipeViewModel(IRecipeService& recipes, Messenger& messenger, QObject* parent)
    : RecipeViewModel(messenger, QStringLiteral("manualblock"), parent)
    , m_recipes(recipes)
{
}

void FocusRecipeViewModel::setMinutes(double value)
{
    SetProperty(m_minutes, value, { "minutes" });
}

bool FocusRecipeViewModel::IsApplied()
{
    return m_recipes.IsManualBlockShowing();
}

QFuture<void> FocusRecipeViewModel::ApplyAsync()
{
    return m_recipes.StartFocus(Whole(m_minutes)).then([](bool /*confirmed*/) {});
}

} // namespace qv

#include "BlockAppsRecipeViewModel.h"

#include "services/IRecipeService.h"

namespace qv {

bool BlockAppsRecipeViewModel::SaveRule()
{
    return Recipes().SetBlockRule(RuleName(), entries(), Whole(minutes()));
}

} // namespace qv

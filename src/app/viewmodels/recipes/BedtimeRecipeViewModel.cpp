#include "BedtimeRecipeViewModel.h"

#include "services/IRecipeService.h"
#include "viewmodels/ClockTimeViewModel.h"

namespace qv {

BedtimeRecipeViewModel::BedtimeRecipeViewModel(IRecipeService& recipes, Messenger& messenger, QObject* parent)
    : RecipeViewModel(messenger, QStringLiteral("alarms"), parent)
    , m_recipes(recipes)
    , m_warnAt(new ClockTimeViewModel(
          m_warnTime, [this](QTime time) { return OnWarnAtChanged(time); }, this))
    , m_blockAt(new ClockTimeViewModel(
          m_blockTime, [this](QTime time) { return OnBlockAtChanged(time); }, this))
{
}

bool BedtimeRecipeViewModel::OnWarnAtChanged(QTime time)
{
    m_warnTime = time;
    SetIsDone(m_recipes.IsBedtimeSet(m_warnTime, m_blockTime));
    return true;
}

bool BedtimeRecipeViewModel::OnBlockAtChanged(QTime time)
{
    m_blockTime = time;
    SetIsDone(m_recipes.IsBedtimeSet(m_warnTime, m_blockTime));
    return true;
}

bool BedtimeRecipeViewModel::IsApplied()
{
    return m_recipes.IsBedtimeSet(m_warnTime, m_blockTime);
}

QFuture<void> BedtimeRecipeViewModel::ApplyAsync()
{
    m_recipes.AddBedtime(m_warnTime, m_blockTime);
    return Completed();
}

} // namespace qv

#include "RecipesPageViewModel.h"

namespace qv {

QStringList RecipesPageViewModel::SocialSites()
{
    return { QStringLiteral("instagram.com"), QStringLiteral("facebook.com"), QStringLiteral("tiktok.com"),
        QStringLiteral("x.com"), QStringLiteral("reddit.com") };
}

RecipesPageViewModel::RecipesPageViewModel(
    IRecipeService& recipes, IWindowService& windows, Messenger& messenger, QObject* parent)
    : ViewModelBase(parent)
    , m_socialMedia(
          new BlockAppsRecipeViewModel(recipes, messenger, QLatin1String(kSocialMediaRule), SocialSites(), 30, this))
    , m_gentleNudge(new SessionNudgeRecipeViewModel(recipes, windows, messenger, this))
    , m_bedtime(new BedtimeRecipeViewModel(recipes, messenger, this))
    , m_dailyLimit(new DailyLimitRecipeViewModel(recipes, windows, messenger, this))
    , m_focus(new FocusRecipeViewModel(recipes, messenger, this))
{
    OnShown();
}

RecipesPageViewModel::~RecipesPageViewModel() = default;

void RecipesPageViewModel::OnShown()
{
    m_socialMedia->SetIsDone(m_socialMedia->IsApplied());
    m_gentleNudge->SetIsDone(m_gentleNudge->IsApplied());
    m_dailyLimit->SetIsDone(m_dailyLimit->IsApplied());
    m_bedtime->SetIsDone(m_bedtime->IsApplied());
    m_focus->SetIsDone(m_focus->IsApplied());
}

void RecipesPageViewModel::OnSecond()
{
    m_focus->SetIsDone(m_focus->IsApplied());
}

} // namespace qv

#pragma once

#include "BedtimeRecipeViewModel.h"
#include "BlockAppsRecipeViewModel.h"
#include "DailyLimitRecipeViewModel.h"
#include "FocusRecipeViewModel.h"
#include "SessionNudgeRecipeViewModel.h"
#include "viewmodels/ILivePage.h"
#include "viewmodels/ViewModelBase.h"

#include <QtQml/qqmlregistration.h>

namespace qv {

class IRecipeService;
class IWindowService;
class Messenger;

// The "Quick setup" page: five ready-made recipes, each a card with its numbers to edit and one
// action. Made once and kept for the run, so the cards keep their edits between visits; each showing
// judges every card again, and every second the focus sprint's card follows the manual block.
// UI thread only.
class RecipesPageViewModel : public ViewModelBase, public ILivePage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(qv::BlockAppsRecipeViewModel* socialMedia READ socialMedia CONSTANT)
    Q_PROPERTY(qv::SessionNudgeRecipeViewModel* gentleNudge READ gentleNudge CONSTANT)
    Q_PROPERTY(qv::DailyLimitRecipeViewModel* dailyLimit READ dailyLimit CONSTANT)
    Q_PROPERTY(qv::BedtimeRecipeViewModel* bedtime READ bedtime CONSTANT)
    Q_PROPERTY(qv::FocusRecipeViewModel* focus READ focus CONSTANT)

public:
    // The rule that the social-media card makes, and its sites.
    static constexpr const char* kSocialMediaRule = "Social media";
    static QStringList SocialSites();

    // Everything given must outlive the page.
    RecipesPageViewModel(
        IRecipeService& recipes, IWindowService& windows, Messenger& messenger, QObject* parent = nullptr);
    ~RecipesPageViewModel() override;

    BlockAppsRecipeViewModel* socialMedia() const { return m_socialMedia; }
    SessionNudgeRecipeViewModel* gentleNudge() const { return m_gentleNudge; }
    DailyLimitRecipeViewModel* dailyLimit() const { return m_dailyLimit; }
    BedtimeRecipeViewModel* bedtime() const { return m_bedtime; }
    FocusRecipeViewModel* focus() const { return m_focus; }

    // Judges every card again.
    void OnShown() override;
    // Judges the focus sprint's card again.
    void OnSecond() override;

private:
    BlockAppsRecipeViewModel* m_socialMedia;
    SessionNudgeRecipeViewModel* m_gentleNudge;
    BedtimeRecipeViewModel* m_bedtime;
    DailyLimitRecipeViewModel* m_dailyLimit;
    FocusRecipeViewModel* m_focus;
};

} // namespace qv

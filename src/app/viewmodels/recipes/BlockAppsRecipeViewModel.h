#pragma once

#include "AppListRecipeViewModel.h"

namespace qv {

// The app-list recipe that saves its list as a rule blocking those apps and sites after the given
// minutes of use in a day (a snooze of 5 minutes once a day, no warning).
class BlockAppsRecipeViewModel : public AppListRecipeViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the quick-setup page")

public:
    using AppListRecipeViewModel::AppListRecipeViewModel;

    // The minutes go over without their fraction.
    bool SaveRule() override;
};

} // namespace qv

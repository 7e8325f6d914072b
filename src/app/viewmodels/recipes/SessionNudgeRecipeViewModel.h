#pragma once

#include "RecipeViewModel.h"

namespace qv {

class IRecipeService;

// "Gentle nudge": switches the continuous-use nudge on after so many minutes of unbroken use. A nudge
// already on is replaced only when the user agrees. In place while the nudge is on at exactly the
// card's minutes, judged again at each change of them.
class SessionNudgeRecipeViewModel : public RecipeViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the quick-setup page")
    Q_PROPERTY(double everyMinutes READ everyMinutes WRITE setEveryMinutes NOTIFY everyMinutesChanged)

public:
    // Everything given must outlive the recipe.
    SessionNudgeRecipeViewModel(
        IRecipeService& recipes, IWindowService& windows, Messenger& messenger, QObject* parent = nullptr);

    double everyMinutes() const { return m_everyMinutes; }
    void setEveryMinutes(double value);

    QString ActionText() const override { return QStringLiteral("Set"); }
    bool IsApplied() override;
    QFuture<void> ApplyAsync() override;

signals:
    void everyMinutesChanged();

private:
    IRecipeService& m_recipes;
    IWindowService& m_windows;
    double m_everyMinutes = 30;
};

} // namespace qv

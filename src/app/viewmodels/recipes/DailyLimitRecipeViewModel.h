#pragma once

#include "RecipeViewModel.h"

namespace qv {

class IRecipeService;

// "Daily limit": switches the daily screen-time target on, a toast warning some minutes before the
// limit and a block at it. A target already on is replaced only when the user agrees. In place while
// the target is set exactly as the card's numbers would set it, judged again at each change of them.
class DailyLimitRecipeViewModel : public RecipeViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the quick-setup page")
    Q_PROPERTY(double limitHours READ limitHours WRITE setLimitHours NOTIFY limitHoursChanged)
    Q_PROPERTY(
        double warnBeforeMinutes READ warnBeforeMinutes WRITE setWarnBeforeMinutes NOTIFY warnBeforeMinutesChanged)
    Q_PROPERTY(int limitMinutes READ limitMinutes NOTIFY limitHoursChanged)

public:
    // Everything given must outlive the recipe.
    DailyLimitRecipeViewModel(
        IRecipeService& recipes, IWindowService& windows, Messenger& messenger, QObject* parent = nullptr);

    double limitHours() const { return m_limitHours; }
    void setLimitHours(double value);
    double warnBeforeMinutes() const { return m_warnBeforeMinutes; }
    void setWarnBeforeMinutes(double value);
    // The limit in whole minutes, the fraction dropped.
    int limitMinutes() const { return Whole(m_limitHours * 60); }

    QString ActionText() const override { return QStringLiteral("Set"); }
    bool IsApplied() override;
    QFuture<void> ApplyAsync() override;

signals:
    void limitHoursChanged();
    void warnBeforeMinutesChanged();

private:
    IRecipeService& m_recipes;
    IWindowService& m_windows;
    double m_limitHours = 6;
    double m_warnBeforeMinutes = 30;
};

} // namespace qv

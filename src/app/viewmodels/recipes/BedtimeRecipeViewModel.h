#pragma once

#include "RecipeViewModel.h"
#include "viewmodels/ClockTimeViewModel.h"

#include <QTime>

namespace qv {

class IRecipeService;

// "Bedtime": adds two every-day alarms, a warning at the warn time and a block from the block time
// until 05:00. Never refused; applied twice it adds two more. In place while both alarms are there,
// judged again at each change of either time.
class BedtimeRecipeViewModel : public RecipeViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the quick-setup page")
    Q_PROPERTY(qv::ClockTimeViewModel* warnAt READ warnAt CONSTANT)
    Q_PROPERTY(qv::ClockTimeViewModel* blockAt READ blockAt CONSTANT)

public:
    // Everything given must outlive the recipe.
    BedtimeRecipeViewModel(IRecipeService& recipes, Messenger& messenger, QObject* parent = nullptr);

    ClockTimeViewModel* warnAt() const { return m_warnAt; }
    ClockTimeViewModel* blockAt() const { return m_blockAt; }
    QTime WarnTime() const { return m_warnTime; }
    QTime BlockTime() const { return m_blockTime; }

    // The editors' change callbacks: keep the new time and judge again; the editor always keeps it.
    bool OnWarnAtChanged(QTime time);
    bool OnBlockAtChanged(QTime time);

    bool IsApplied() override;
    QFuture<void> ApplyAsync() override;

private:
    IRecipeService& m_recipes;
    QTime m_warnTime { 23, 0 };
    QTime m_blockTime { 23, 30 };
    ClockTimeViewModel* m_warnAt;
    ClockTimeViewModel* m_blockAt;
};

} // namespace qv

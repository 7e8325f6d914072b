#pragma once

#include "RecipeViewModel.h"

namespace qv {

class IRecipeService;

// "Focus sprint": stores a manual block of the card's minutes with the typed sentence as its way out,
// then asks to start it. In place only while a manual block is on screen (the page asks every second);
// it has nothing to customise and shows "✓ Started" instead.
class FocusRecipeViewModel : public RecipeViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the quick-setup page")
    Q_PROPERTY(double minutes READ minutes WRITE setMinutes NOTIFY minutesChanged)

public:
    // Everything given must outlive the recipe.
    FocusRecipeViewModel(IRecipeService& recipes, Messenger& messenger, QObject* parent = nullptr);

    double minutes() const { return m_minutes; }
    void setMinutes(double value);

    QString ActionText() const override { return QStringLiteral("Start now"); }
    QString DoneText() const override { return QStringLiteral("✓ Started"); }
    bool CanCustomize() const override { return false; }
    bool IsApplied() override;
    QFuture<void> ApplyAsync() override;

signals:
    void minutesChanged();

private:
    IRecipeService& m_recipes;
    double m_minutes = 5;
};

} // namespace qv

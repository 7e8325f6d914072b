#pragma once

#include "viewmodels/ICommand.h"
#include "viewmodels/ViewModelBase.h"

#include <QFuture>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace qv {

class AsyncRelayCommand;
class IWindowService;
class Messenger;
class RelayCommand;

// One card of the quick-setup page: a ready-made set-up applied in one click. The card shows the
// apply button while the recipe is not in place, then "Customize" (which opens the screen where its
// result is edited) or, for a recipe that cannot be customised, its done text; a status line reports
// a refusal or a failed apply. Whether the recipe is in place is judged at fixed moments (by the page
// when it is shown, after each apply, and by recipes whose numbers change), not followed in between.
// UI thread only.
class RecipeViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the quick-setup page")
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool hasStatus READ hasStatus NOTIFY hasStatusChanged)
    Q_PROPERTY(bool isDone READ isDone NOTIFY isDoneChanged)
    Q_PROPERTY(bool showsCustomize READ showsCustomize NOTIFY showsCustomizeChanged)
    Q_PROPERTY(bool showsDoneText READ showsDoneText NOTIFY showsDoneTextChanged)
    Q_PROPERTY(QString actionText READ actionText CONSTANT)
    Q_PROPERTY(QString doneText READ doneText CONSTANT)
    Q_PROPERTY(bool canCustomize READ canCustomize CONSTANT)
    Q_PROPERTY(qv::ICommand* applyCommand READ applyCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* openCommand READ openCommand CONSTANT)

public:
    // The refusal of a recipe whose setting the settings lock keeps.
    static constexpr const char* kLockedStatus = "Settings are locked. Unlock them to replace this.";

    // `pageKey` names the page where the recipe's result is edited. The messenger must outlive the
    // recipe.
    RecipeViewModel(Messenger& messenger, QString pageKey, QObject* parent = nullptr);

    QString status() const { return m_status; }
    void SetStatus(const QString& status);
    bool hasStatus() const { return !m_status.isEmpty(); }
    bool isDone() const { return m_isDone; }
    void SetIsDone(bool done);
    bool showsCustomize() const { return m_isDone && canCustomize(); }
    bool showsDoneText() const { return m_isDone && !canCustomize(); }

    QString actionText() const { return ActionText(); }
    QString doneText() const { return DoneText(); }
    bool canCustomize() const { return CanCustomize(); }

    // Runs Apply while CanApply holds and no apply is pending.
    ICommand* applyCommand();
    // Runs Open (the "Customize" button).
    ICommand* openCommand();

    // Clears the status, does the recipe's work and judges again whether the recipe is in place. An
    // error of the work is logged and shown as "Couldn't save: " and its message; it goes no further.
    QFuture<void> Apply();
    void Open() { OpenResult(); }

    // A whole number from an edited number, as the recipe service takes it: the fraction is dropped
    // toward zero; values beyond the integer range (and not-a-number, as 0) are held to it.
    static int Whole(double value);

    // The text of the apply button.
    virtual QString ActionText() const { return QStringLiteral("Add"); }
    // Shown in place of the buttons once applied, by a recipe that cannot be customised.
    virtual QString DoneText() const { return QStringLiteral("✓ Done"); }
    virtual bool CanCustomize() const { return true; }
    // Whether the recipe's result is in place now.
    virtual bool IsApplied() = 0;
    // The recipe's work; a recipe that declines or is refused completes normally (a refusal sets the
    // status itself).
    virtual QFuture<void> ApplyAsync() = 0;
    virtual bool CanApply() const { return true; }
    // Shows the recipe's result: asks the main window for the recipe's page.
    virtual void OpenResult();

signals:
    void statusChanged();
    void hasStatusChanged();
    void isDoneChanged();
    void showsCustomizeChanged();
    void showsDoneTextChanged();

protected:
    // An already completed task, for work done at once.
    static QFuture<void> Completed();
    Messenger& Messages() { return m_messenger; }
    // Asks the apply command to check CanApply again.
    void ApplyConditionChanged();

    // The work of a recipe that replaces a setting of its kind only when the user agrees: with an
    // existing value the window service asks (title, body, "Replace") first, and a no changes nothing;
    // then the work runs, and a false result (refused by the settings lock) sets the locked status.
    QFuture<void> ReplaceAfterConfirming(
        IWindowService& windows, bool exists, const QString& title, const QString& body, std::function<bool()> work);

private:
    Messenger& m_messenger;
    const QString m_pageKey;
    QString m_status;
    bool m_isDone = false;
    AsyncRelayCommand* m_applyCommand = nullptr;
    RelayCommand* m_openCommand = nullptr;
};

} // namespace qv

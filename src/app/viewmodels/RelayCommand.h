#pragma once

#include "ICommand.h"

#include <QString>
#include <functional>

namespace qv {

// A command that runs a function on the UI thread. Without a can-execute function it can always run.
// A failure of the function is logged with the command's failure text and goes no further.
class RelayCommand : public ICommand {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using Action = std::function<void(const QVariant& parameter)>;
    using Predicate = std::function<bool(const QVariant& parameter)>;

    RelayCommand(QString failureText, Action action, Predicate canExecute = {}, QObject* parent = nullptr);

    bool canExecute(const QVariant& parameter = QVariant()) const override;
    void execute(const QVariant& parameter = QVariant()) override;

    // Raises canExecuteChanged, for owners whose condition changed.
    void NotifyCanExecuteChanged();

private:
    QString m_failureText;
    Action m_action;
    Predicate m_canExecute;
};

// The command in the slot, made when first asked for and owned by the parent. A view model's command
// getters use it: QML asks for a command only when a control binds to it, then gets the same one.
inline RelayCommand* MakeOnce(RelayCommand*& slot, QString failureText, RelayCommand::Action action,
    RelayCommand::Predicate canExecute, QObject* parent)
{
    if (slot == nullptr) {
        slot = new RelayCommand(std::move(failureText), std::move(action), std::move(canExecute), parent);
    }
    return slot;
}

} // namespace qv

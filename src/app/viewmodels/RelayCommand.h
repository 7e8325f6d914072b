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

} // namespace qv

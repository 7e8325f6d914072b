#pragma once

#include "ICommand.h"

#include <QFuture>
#include <QString>
#include <functional>

namespace qv {

// A command whose body returns a future. While a run is in progress the command cannot execute, so a
// second click does not start a second run. A body that throws, or a future that fails, is logged with
// the command's failure text and goes no further.
class AsyncRelayCommand : public ICommand {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY canExecuteChanged)

public:
    using Body = std::function<QFuture<void>()>;
    using Predicate = std::function<bool()>;

    AsyncRelayCommand(QString failureText, Body body, QObject* parent = nullptr);

    bool canExecute(const QVariant& parameter = QVariant()) const override;
    void execute(const QVariant& parameter = QVariant()) override;

    bool isRunning() const { return m_running; }

    // An owner's own condition, checked besides the running run; the owner calls
    // NotifyCanExecuteChanged when it may have changed.
    void SetCanExecute(Predicate canExecute);
    void NotifyCanExecuteChanged();

private:
    void finish(const QFuture<void>& future);

    QString m_failureText;
    Body m_body;
    Predicate m_canExecute;
    bool m_running = false;
};

// The command in the slot, made when first asked for and owned by the parent (see RelayCommand's
// MakeOnce).
inline AsyncRelayCommand* MakeOnce(AsyncRelayCommand*& slot, QString failureText, AsyncRelayCommand::Body body,
    QObject* parent, AsyncRelayCommand::Predicate canExecute = {})
{
    if (slot == nullptr) {
        slot = new AsyncRelayCommand(std::move(failureText), std::move(body), parent);
        if (canExecute) {
            slot->SetCanExecute(std::move(canExecute));
        }
    }
    return slot;
}

} // namespace qv

#include "RelayCommand.h"

#include "common/Boundary.h"

#include <utility>

namespace qv {

RelayCommand::RelayCommand(QString failureText, Action action, Predicate canExecute, QObject* parent)
    : ICommand(parent)
    , m_failureText(std::move(failureText))
    , m_action(std::move(action))
    , m_canExecute(std::move(canExecute))
{
}

bool RelayCommand::canExecute(const QVariant& parameter) const
{
    if (!m_canExecute) {
        return true;
    }
    bool result = false;
    Boundary::run(m_failureText, [&] { result = m_canExecute(parameter); });
    return result;
}

void RelayCommand::execute(const QVariant& parameter)
{
    Boundary::run(m_failureText, [&] { m_action(parameter); });
}

void RelayCommand::NotifyCanExecuteChanged()
{
    emit canExecuteChanged();
}

} // namespace qv

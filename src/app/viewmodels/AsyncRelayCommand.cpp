#include "AsyncRelayCommand.h"

#include "common/Boundary.h"
#include "common/Log.h"

#include <QFutureWatcher>
#include <utility>

namespace qv {

AsyncRelayCommand::AsyncRelayCommand(QString failureText, Body body, QObject* parent)
    : ICommand(parent)
    , m_failureText(std::move(failureText))
    , m_body(std::move(body))
{
}

bool AsyncRelayCommand::canExecute(const QVariant&) const
{
    return !m_running && (!m_canExecute || m_canExecute());
}

void AsyncRelayCommand::SetCanExecute(Predicate canExecute)
{
    m_canExecute = std::move(canExecute);
    emit canExecuteChanged();
}

void AsyncRelayCommand::NotifyCanExecuteChanged()
{
    emit canExecuteChanged();
}

void AsyncRelayCommand::execute(const QVariant& parameter)
{
    if (!canExecute(parameter)) {
        return;
    }
    QFuture<void> future;
    if (!Boundary::run(m_failureText, [&] { future = m_body(); })) {
        return;
    }
    if (future.isFinished()) {
        finish(future);
        return;
    }
    m_running = true;
    emit canExecuteChanged();
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher] {
        watcher->deleteLater();
        m_running = false;
        finish(watcher->future());
        emit canExecuteChanged();
    });
    watcher->setFuture(future);
}

void AsyncRelayCommand::finish(const QFuture<void>& future)
{
    // waitForFinished on a finished future returns at once, rethrowing the failure it holds.
    QFuture<void> done = future;
    Boundary::run(m_failureText, [&] { done.waitForFinished(); });
}

} // namespace qv

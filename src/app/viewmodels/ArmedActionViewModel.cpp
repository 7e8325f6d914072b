#include "ArmedActionViewModel.h"

#include "AsyncRelayCommand.h"

#include <QPromise>
#include <exception>
#include <utility>

namespace qv {

namespace {

QFuture<void> Completed()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

QFuture<void> Failed(std::exception_ptr error)
{
    QPromise<void> promise;
    promise.start();
    promise.setException(std::move(error));
    promise.finish();
    return promise.future();
}

} // namespace

ArmedActionViewModel::ArmedActionViewModel(QString label, QString armedLabel, Action action, QObject* parent)
    : ViewModelBase(parent)
    , m_label(std::move(label))
    , m_armedLabel(std::move(armedLabel))
    , m_action(std::move(action))
{
}

void ArmedActionViewModel::setIsArmed(bool value)
{
    SetProperty(m_isArmed, value, { "isArmed", "actionLabel" });
}

ICommand* ArmedActionViewModel::triggerCommand()
{
    return MakeOnce(
        m_triggerCommand, QStringLiteral("armed action failed"), [this] { return Trigger(); }, this);
}

QFuture<void> ArmedActionViewModel::Trigger()
{
    if (m_isArmed) {
        setIsArmed(false);
        try {
            return m_action();
        } catch (...) {
            return Failed(std::current_exception());
        }
    }
    setIsArmed(true);
    emit armed(this);
    return Completed();
}

} // namespace qv

#include "UiDispatcher.h"

#include "LastResort.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace qv {

UiDispatcher::UiDispatcher(QObject* target)
    : m_target(target != nullptr ? target : QCoreApplication::instance())
{
}

void UiDispatcher::Post(std::function<void()> action)
{
    QObject* target = m_target.data();
    if (target == nullptr) {
        return;
    }
    QMetaObject::invokeMethod(target, LastResort::UiJob(std::move(action)), Qt::QueuedConnection);
}

} // namespace qv

#pragma once

#include "services/IUiDispatcher.h"

#include <QPointer>

class QObject;

namespace qv {

// Queues work on the UI thread's event loop, in posting order, each job behind the UI thread's
// last-resort handler. Callable from any thread; a job posted after the target object is gone is
// dropped.
class UiDispatcher final : public IUiDispatcher {
public:
    // target: an object living on the UI thread (the application object when null).
    explicit UiDispatcher(QObject* target = nullptr);

    void Post(std::function<void()> action) override;

private:
    QPointer<QObject> m_target;
};

} // namespace qv

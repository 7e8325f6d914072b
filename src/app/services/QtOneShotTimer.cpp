#include "QtOneShotTimer.h"

#include "common/Boundary.h"

#include <QTimer>
#include <utility>

namespace qv {

void QtOneShotTimer::Start(std::chrono::milliseconds delay, QObject* context, std::function<void()> action)
{
    QTimer::singleShot(
        delay, context, [action = std::move(action)] { Boundary::run(QStringLiteral("timer failed"), action); });
}

QtOneShotTimer& QtOneShotTimer::Instance()
{
    static QtOneShotTimer instance;
    return instance;
}

} // namespace qv

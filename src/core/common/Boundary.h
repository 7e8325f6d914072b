#pragma once

#include "common/Log.h"

#include <QString>
#include <exception>
#include <utility>

namespace qv {

// Where an error stops: a tick, a posted UI job, a timer slot, a method called from QML. run() calls
// the action; whatever it throws is logged as "ERROR <message>: <error text>" and swallowed, so the
// program keeps running and nothing reaches Qt's event loop or signal emission.
//
//     Boundary::run(QStringLiteral("tick failed"), [&] { tracker.Tick(); });
class Boundary {
public:
    Boundary() = delete;

    // True when the action finished, false when it threw (and was logged).
    template <typename Action> static bool run(const QString& message, Action&& action) noexcept
    {
        try {
            std::forward<Action>(action)();
            return true;
        } catch (...) {
            Log::Error(message, std::current_exception());
            return false;
        }
    }
};

} // namespace qv

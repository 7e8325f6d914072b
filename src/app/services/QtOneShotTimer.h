#pragma once

#include "IOneShotTimer.h"

namespace qv {

// One-shot timers of the Qt event loop (QTimer::singleShot).
class QtOneShotTimer final : public IOneShotTimer {
public:
    void Start(std::chrono::milliseconds delay, QObject* context, std::function<void()> action) override;

    // The process-wide instance.
    static QtOneShotTimer& Instance();
};

} // namespace qv

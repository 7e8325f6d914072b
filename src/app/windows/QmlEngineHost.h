#pragma once

#include <memory>

class QQmlEngine;

namespace qv {

// The QML engine of the prompt windows and the toasts, made (and prepared for the program's QML
// module) on first use and kept for the run. UI thread only.
class QmlEngineHost {
public:
    QmlEngineHost();
    ~QmlEngineHost();

    QQmlEngine& Engine();
    // The engine when it has been made, else null.
    QQmlEngine* IfMade() const { return m_engine.get(); }

    // Gives back what no window uses any more: the engine's garbage and the compiled components that
    // nothing holds (when there is an engine), then the freed heap that the allocator keeps.
    static void ReleaseMemory(QQmlEngine* engine);

private:
    std::unique_ptr<QQmlEngine> m_engine;
};

} // namespace qv

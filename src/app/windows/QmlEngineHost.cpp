#include "QmlEngineHost.h"

#include "windows/QmlModule.h"

#include <QQmlEngine>
#include <malloc.h>

namespace qv {

QmlEngineHost::QmlEngineHost() = default;

QmlEngineHost::~QmlEngineHost() = default;

QQmlEngine& QmlEngineHost::Engine()
{
    if (!m_engine) {
        m_engine = std::make_unique<QQmlEngine>();
        QmlModule::Prepare(*m_engine);
    }
    return *m_engine;
}

void QmlEngineHost::ReleaseMemory(QQmlEngine* engine)
{
    if (engine != nullptr) {
        engine->collectGarbage();
        engine->trimComponentCache();
    }
    malloc_trim(0);
}

} // namespace qv

#include "QmlEngineHost.h"

#include "theme/QmlModule.h"

#include <QQmlEngine>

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

} // namespace qv

#include "MainWindowFactory.h"

#include "MainWindowView.h"
#include "ServiceContainer.h"

namespace qv {

QQuickWindow* CreateMainWindow(QQmlEngine& engine, ServiceContainer& services)
{
    return MainWindowView::Create(engine, services.MainWindow()).release();
}

} // namespace qv

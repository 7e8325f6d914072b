#include "MainWindowView.h"

#include "viewmodels/MainWindowViewModel.h"

#include <QFile>
#include <QIcon>
#include <QQmlComponent>
#include <QQmlEngine>
#include <stdexcept>

namespace qv {

QUrl MainWindowView::ViewUrl()
{
    return QUrl(QStringLiteral("qrc:/Quintavel/qml/views/MainWindow.qml"));
}

QString MainWindowView::IconPath()
{
    return QStringLiteral(":/Quintavel/assets/icon.svg");
}

std::unique_ptr<QQuickWindow> MainWindowView::Create(QQmlEngine& engine, MainWindowViewModel& viewModel)
{
    QQmlComponent component(&engine, ViewUrl());
    // Qt 6.4 crashes when a component that failed to load is asked to create with properties.
    if (!component.isReady()) {
        throw std::runtime_error("the main window could not be built: " + component.errorString().toStdString());
    }
    std::unique_ptr<QObject> made(component.createWithInitialProperties(
        { { QStringLiteral("viewModel"), QVariant::fromValue(&viewModel) } }, engine.rootContext()));
    auto* window = qobject_cast<QQuickWindow*>(made.get());
    if (window == nullptr) {
        throw std::runtime_error("the main window could not be built: " + component.errorString().toStdString());
    }
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    made.release();
    if (QFile::exists(IconPath())) {
        window->setIcon(QIcon(IconPath()));
    }
    return std::unique_ptr<QQuickWindow>(window);
}

} // namespace qv

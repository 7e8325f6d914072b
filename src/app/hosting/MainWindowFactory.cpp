#include "MainWindowFactory.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <stdexcept>

namespace qv {

namespace {

// Until the main window's own view exists: a plain window of the program's size and title.
constexpr const char* kPlaceholder = R"(
import QtQuick
import Quintavel

Window {
    title: "Quintavel"
    width: 1120
    height: 780
    color: Theme.colors.Bg
    Text {
        anchors.centerIn: parent
        text: "Quintavel"
        font.family: Theme.displayFont
        font.pixelSize: 28
        font.weight: Font.DemiBold
        color: Theme.colors.Text
    }
}
)";

} // namespace

QQuickWindow* CreateMainWindow(QQmlEngine& engine, ServiceContainer& /*services*/)
{
    QQmlComponent component(&engine);
    component.setData(QByteArray(kPlaceholder), QUrl(QStringLiteral("qrc:/Quintavel/hosting/MainWindow.qml")));
    QObject* made = component.create();
    auto* window = qobject_cast<QQuickWindow*>(made);
    if (window == nullptr) {
        delete made;
        throw std::runtime_error("the main window could not be made: " + component.errorString().toStdString());
    }
    return window;
}

} // namespace qv

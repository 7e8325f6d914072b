// The comparison for the program's resident memory with its main window shown: a bare Qt Quick window
// with a line of text, rendered in software as the program renders.

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>

int main(int argc, char* argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
Window {
    title: "bare quick"
    width: 1120
    height: 780
    visible: true
    Text { anchors.centerIn: parent; text: "bare quick"; font.pixelSize: 28 }
}
)");
    return QGuiApplication::exec();
}

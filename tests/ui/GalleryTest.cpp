#include "theme/QmlModule.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

TEST(Gallery, Loads)
{
    int argc = 1;
    char name[] = "ui_tests";
    char* argv[] = { name, nullptr };
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    qv::QmlModule::Prepare(engine);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/uitest/Gallery.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
}

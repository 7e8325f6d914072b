#pragma once

#include "app/viewmodels/GuiApp.h"
#include "windows/QmlModule.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <memory>

namespace qv::test {

// Builds QML items for a test, optionally inside an (unshown) window.
class QmlFixture : public ::testing::Test {
protected:
    QmlFixture() { QmlModule::Prepare(engine); }

    std::unique_ptr<QQuickItem> make(const QByteArray& qml)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Quintavel\n" + qml, QUrl());
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_TRUE(item) << component.errorString().toStdString();
        return item;
    }

    // Puts the item into the window, at the top left.
    void place(QQuickItem* item) { item->setParentItem(window.contentItem()); }

    template <typename T = QQuickItem> static T* find(QQuickItem* root, const char* name)
    {
        return root->findChild<T*>(QString::fromUtf8(name));
    }

    QQmlEngine engine;
    QQuickWindow window;
};

} // namespace qv::test

#pragma once

#include "theme/QmlModule.h"
#include "theme/Theme.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qv::testing {

// A page built from its QML file over a view model, in a window offscreen, with every QML warning
// collected while the object lives; Check fails the test when there was any. Pictures go to
// QV_PICTURE_DIR.
class PageWindow {
public:
    struct Variant {
        Theme::Variant variant;
        const char* name;
    };
    static constexpr Variant kVariants[] = { { Theme::Dark, "dark" }, { Theme::Light, "light" } };

    PageWindow()
    {
        Warnings().clear();
        m_previous = qInstallMessageHandler(Collect);
        m_engine = std::make_unique<QQmlEngine>();
        QmlModule::Prepare(*m_engine);
        QObject::connect(m_engine.get(), &QQmlEngine::warnings, [](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors) {
                Warnings().append(error.toString());
            }
        });
    }

    ~PageWindow()
    {
        m_window.reset();
        m_engine.reset();
        Theme::instance()->setRequestedVariant(Theme::Default);
        qInstallMessageHandler(m_previous);
    }

    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    // Fails the test on any warning so far.
    static void Check() { EXPECT_TRUE(Warnings().isEmpty()) << Warnings().join(QLatin1Char('\n')).toStdString(); }

    QQuickWindow* Window() const { return m_window.get(); }
    // Drops the window and its page, before the view model they show goes.
    void Close() { m_window.reset(); }

    // Builds the page of that file under qml/pages/ on the view model, in a window of the size, and
    // shows it; null (and a failure) when it cannot be built.
    QQuickItem* Show(const char* file, QObject* viewModel, QSize size)
    {
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(size);
        m_window->setColor(Theme::instance()->lookup(QStringLiteral("Bg")));
        QQmlComponent component(
            m_engine.get(), QUrl(QStringLiteral("qrc:/Quintavel/qml/pages/") + QLatin1String(file)));
        if (!component.isReady()) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        QObject* made = component.createWithInitialProperties(
            { { QStringLiteral("viewModel"), QVariant::fromValue(viewModel) } });
        auto* item = qobject_cast<QQuickItem*>(made);
        EXPECT_NE(item, nullptr) << component.errorString().toStdString();
        if (item == nullptr) {
            delete made;
            return nullptr;
        }
        item->setParent(m_window.get());
        item->setParentItem(m_window->contentItem());
        item->setSize(size);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return item;
    }

    // Saves the window, or the part of it that an item covers.
    void Picture(const QString& name, QQuickItem* part = nullptr)
    {
        QCoreApplication::processEvents();
        QImage picture = m_window->grabWindow();
        ASSERT_FALSE(picture.isNull());
        if (part != nullptr) {
            const QRectF area = part->mapRectToScene(QRectF(0, 0, part->width(), part->height()));
            picture = picture.copy(area.toAlignedRect().adjusted(-12, -12, 12, 12));
        }
        const QDir folder(QStringLiteral(QV_PICTURE_DIR));
        ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
        EXPECT_TRUE(picture.save(folder.filePath(name + QStringLiteral(".png"))));
    }

    // The first item of that object name under the root, through the visual children too.
    static QQuickItem* Find(QQuickItem* root, const QString& name)
    {
        if (root == nullptr) {
            return nullptr;
        }
        if (root->objectName() == name) {
            return root;
        }
        for (QQuickItem* child : root->childItems()) {
            if (QQuickItem* found = Find(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // Clicks the middle of the item.
    void Click(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
    }

private:
    static QStringList& Warnings()
    {
        static QStringList warnings;
        return warnings;
    }

    static void Collect(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("QStandardPaths:"))) {
            return;
        }
        fprintf(stderr, "%s\n", qPrintable(message));
        Warnings().append(message);
    }

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QtMessageHandler m_previous = nullptr;
};

} // namespace qv::testing

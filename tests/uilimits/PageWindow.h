#pragma once

#include "theme/Theme.h"
#include "windows/QmlModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace qv::testing {

// One page of the program built from its QML file over a view model, in a window offscreen. Every
// warning, of QML or of Qt, while the object lives is collected; the test's fixture checks that there
// were none.
class PageWindow {
public:
    // The warnings collected so far are kept: a test clears them when it starts.
    PageWindow()
    {
        m_previous = qInstallMessageHandler(CollectWarning);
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

    static QStringList& Warnings()
    {
        static QStringList warnings;
        return warnings;
    }

    // Shows qml/pages/<file> with its `viewModel`, or any other file of the QML module given by its path
    // in the module ("qml/views/ClockTimeView.qml"); null (with a test failure) when it does not load.
    // The item fills a window of that size.
    QQuickItem* Show(const char* file, QObject* viewModel, QSize size = { 1120, 820 })
    {
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(size);
        m_window->setColor(Theme::instance()->lookup(QStringLiteral("Bg")));
        const QString path = QString::fromLatin1(file);
        QQmlComponent component(m_engine.get(),
            QUrl(QStringLiteral("qrc:/Quintavel/")
                + (path.contains(QLatin1Char('/')) ? path : QStringLiteral("qml/pages/") + path)));
        if (!component.isReady()) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        QObject* made = component.createWithInitialProperties(
            { { QStringLiteral("viewModel"), QVariant::fromValue(viewModel) } });
        auto* item = qobject_cast<QQuickItem*>(made);
        if (item == nullptr) {
            ADD_FAILURE() << component.errorString().toStdString();
            delete made;
            return nullptr;
        }
        item->setParent(m_window.get());
        item->setParentItem(m_window->contentItem());
        item->setSize(size);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        m_root = item;
        return item;
    }

    // Writes the window, or the part of it that an item covers, into the build folder's pictures as
    // <name>.png.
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

    // The visible items of that name under the page, top to bottom.
    QList<QQuickItem*> All(const char* name) const
    {
        QList<QQuickItem*> found;
        Collect(m_root, QString::fromLatin1(name), found);
        std::sort(found.begin(), found.end(),
            [](QQuickItem* a, QQuickItem* b) { return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y(); });
        return found;
    }

    QQuickItem* One(const char* name) const
    {
        const QList<QQuickItem*> found = All(name);
        EXPECT_FALSE(found.isEmpty()) << name;
        return found.isEmpty() ? nullptr : found.first();
    }

    void Click(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
    }

    // Clicks the item, selects its text and types the (Latin-1) keys, then Tab to leave it.
    void Type(QQuickItem* item, const QString& text)
    {
        Click(item);
        QTest::keyClick(m_window.get(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text) {
            QTest::keyClick(m_window.get(), c.toLatin1());
        }
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    QQuickWindow* Window() const { return m_window.get(); }
    // Drops the window and its page, before the view model they show goes.
    void Close()
    {
        m_root = nullptr;
        m_window.reset();
    }

    // The first item of that name under the root, hidden ones included.
    static QQuickItem* Find(QQuickItem* root, const char* name)
    {
        if (root == nullptr) {
            return nullptr;
        }
        if (root->objectName() == QLatin1String(name)) {
            return root;
        }
        for (QQuickItem* child : root->childItems()) {
            if (QQuickItem* found = Find(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

private:
    static void CollectWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("QStandardPaths:"))) {
            return;
        }
        fprintf(stderr, "%s\n", qPrintable(message));
        Warnings().append(message);
    }

    // Through the visual children, where the rows made by the lists are; hidden items are skipped.
    static void Collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& found)
    {
        if (item == nullptr || !item->isVisible()) {
            return;
        }
        if (item->objectName() == name) {
            found.append(item);
        }
        for (QQuickItem* child : item->childItems()) {
            Collect(child, name, found);
        }
    }

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem* m_root = nullptr;
    QtMessageHandler m_previous = nullptr;
};

} // namespace qv::testing

#include "MainWindowView.h"

#include "viewmodels/MainWindowViewModel.h"

#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScreen>
#include <stdexcept>

namespace qv {

namespace {

// Keeps the main window inside its monitor: fitted when it is shown (before it is mapped, with the
// frame's margins known from an earlier showing or none), and once more when it is first exposed, by
// then with the window manager's frame.
class ScreenFit final : public QObject {
public:
    explicit ScreenFit(QWindow& window)
        : QObject(&window)
        , m_window(window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window) {
            if (event->type() == QEvent::Show) {
                Apply();
                m_framed = false;
            } else if (event->type() == QEvent::Expose && !m_framed && m_window.isExposed()) {
                m_framed = true;
                Apply();
            }
        }
        return false;
    }

private:
    void Apply()
    {
        const QScreen* screen = m_window.screen();
        if (screen == nullptr) {
            return;
        }
        const QRect fitted
            = MainWindowView::Fit(m_window.geometry(), m_window.frameMargins(), screen->availableGeometry());
        if (fitted.size() != m_window.size()) {
            m_window.resize(fitted.size());
        }
        if (fitted.topLeft() != m_window.position()) {
            m_window.setPosition(fitted.topLeft());
        }
    }

    QWindow& m_window;
    bool m_framed = false;
};

} // namespace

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
    new ScreenFit(*window);
    return std::unique_ptr<QQuickWindow>(window);
}

QRect MainWindowView::Fit(const QRect& placed, const QMargins& frame, const QRect& area)
{
    const QSize room = area.size().shrunkBy(frame);
    QRect fitted(placed.topLeft(), placed.size().boundedTo(room));
    if (!area.contains(fitted.marginsAdded(frame))) {
        QRect outer(QPoint(), fitted.size().grownBy(frame));
        outer.moveCenter(area.center());
        fitted.moveTopLeft(outer.topLeft() + QPoint(frame.left(), frame.top()));
    }
    return fitted;
}

} // namespace qv

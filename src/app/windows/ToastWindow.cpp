#include "ToastWindow.h"

#include "linux/X11WindowHints.h"
#include "viewmodels/ToastViewModel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QThread>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace qv {

QPointer<ToastWindow> ToastWindow::s_current;

namespace {

// A product cut toward zero, saturating at the largest 32-bit integer.
int Cut(double value)
{
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(std::trunc(value));
}

} // namespace

QUrl ToastWindow::ViewUrl()
{
    return QUrl(QStringLiteral("qrc:/Quintavel/qml/views/ToastView.qml"));
}

void ToastWindow::CheckUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() != app->thread()) {
        throw std::logic_error("toasts are shown and closed on the UI thread only");
    }
}

ToastWindow* ToastWindow::Current()
{
    return s_current.data();
}

ToastWindow* ToastWindow::Show(
    QQmlEngine& engine, std::unique_ptr<ToastViewModel> viewModel, std::chrono::milliseconds duration)
{
    CheckUiThread();
    CloseCurrent();
    auto* toast = new ToastWindow(engine, std::move(viewModel));
    s_current = toast;
    toast->Place();
    toast->show();
    toast->m_timer.setSingleShot(true);
    toast->m_timer.setInterval(duration);
    connect(&toast->m_timer, &QTimer::timeout, toast, [toast] {
        if (toast->isVisible()) {
            toast->close();
        }
    });
    toast->m_timer.start();
    return toast;
}

void ToastWindow::CloseCurrent()
{
    CheckUiThread();
    if (ToastWindow* current = s_current.data()) {
        s_current.clear();
        current->close();
    }
}

ToastWindow::ToastWindow(QQmlEngine& engine, std::unique_ptr<ToastViewModel> viewModel)
    : m_viewModel(std::move(viewModel))
{
    setTitle(QStringLiteral("Quintavel"));
    setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setProperty("_q_showWithoutActivating", true);
    setColor(Qt::transparent);

    QQmlComponent component(&engine, ViewUrl());
    std::unique_ptr<QObject> made(component.createWithInitialProperties(
        { { QStringLiteral("viewModel"), QVariant::fromValue(m_viewModel.get()) } }, engine.rootContext()));
    auto* view = qobject_cast<QQuickItem*>(made.get());
    if (view == nullptr) {
        throw std::runtime_error("the toast could not be built: " + component.errorString().toStdString());
    }
    made.release();
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    view->setParent(contentItem());
    view->setParentItem(contentItem());
    m_view = view;
    connect(view, SIGNAL(closeClicked()), this, SLOT(close()));
    const int height = static_cast<int>(std::ceil(view->implicitHeight()));
    view->setSize(QSizeF(kWidth, height));
    resize(kWidth, height);
    connect(view, &QQuickItem::implicitHeightChanged, this, [this] {
        const int h = static_cast<int>(std::ceil(m_view->implicitHeight()));
        m_view->setHeight(h);
        resize(kWidth, h);
        Place();
    });

    // A notification: window managers neither focus nor decorate it and keep it off the taskbar.
    X11WindowHints hints;
    hints.MarkAsNotification(static_cast<std::int64_t>(winId()));
    hints.SkipTaskbar(static_cast<std::int64_t>(winId()));
}

ToastWindow::~ToastWindow()
{
    // The window deletes its view after this body; the view model it shows goes on a later turn.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app, [model = std::shared_ptr<ToastViewModel>(std::move(m_viewModel))] {}, Qt::QueuedConnection);
    }
}

QPoint ToastWindow::PlaceFor(const QRect& workArea, double scaling, const QSize& size)
{
    return QPoint(workArea.left() + workArea.width() - Cut(size.width() * scaling) - Cut(kEdgeGap * scaling),
        workArea.top() + workArea.height() - Cut(size.height() * scaling) - Cut(kEdgeGap * scaling));
}

void ToastWindow::Place()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const double scaling = screen->devicePixelRatio();
    const QRect logical = screen->availableGeometry();
    // The working area in device pixels: the screen keeps its origin, its size is multiplied.
    const QRect workArea(logical.topLeft(), QSize(Cut(logical.width() * scaling), Cut(logical.height() * scaling)));
    setPosition(PlaceFor(workArea, scaling, size()));
}

bool ToastWindow::event(QEvent* event)
{
    if (event->type() == QEvent::Close) {
        const bool handled = QQuickWindow::event(event);
        if (event->isAccepted()) {
            if (s_current.data() == this) {
                s_current.clear();
            }
            m_timer.stop();
            deleteLater();
        }
        return handled;
    }
    return QQuickWindow::event(event);
}

} // namespace qv

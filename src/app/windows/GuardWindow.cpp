#include "GuardWindow.h"

#include "common/Boundary.h"
#include "linux/X11Focus.h"
#include "theme/Theme.h"
#include "viewmodels/IGuardWindowViewModel.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

namespace qv {

namespace {

const QString kUiError = QStringLiteral("error on the UI thread, app kept running");

} // namespace

GuardWindow::GuardWindow(std::chrono::milliseconds tickInterval)
{
    m_timer.setInterval(tickInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        Boundary::run(kUiError, [this] {
            if (m_viewModel != nullptr) {
                m_viewModel->Tick();
            }
        });
        emit ticked();
    });
}

GuardWindow::~GuardWindow()
{
    disconnect(m_closeRequested);
}

int GuardWindow::themeVariant() const
{
    return Theme::Dark;
}

void GuardWindow::Bind(IGuardWindowViewModel& viewModel)
{
    if (m_viewModel != nullptr) {
        return;
    }
    m_viewModel = &viewModel;
    m_pointerModel = &viewModel;
    m_closeRequested = viewModel.SubscribeCloseRequested(this, [this] { OnCloseRequested(); });
    m_timer.start();
}

void GuardWindow::FeedPointerTo(IGuardWindowViewModel& viewModel)
{
    m_pointerModel = &viewModel;
}

void GuardWindow::OnCloseRequested()
{
    // Never inside the command, tick or pointer handler that produced the answer.
    QPointer<GuardWindow> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self) {
                self->m_timer.stop();
                self->CloseByProgram();
            }
        },
        Qt::QueuedConnection);
}

void GuardWindow::CloseByProgram()
{
    m_programmaticClose = true;
    close();
}

void GuardWindow::GrabFocus()
{
    requestActivate();
    raise();
    X11Focus().ForceForeground(static_cast<std::int64_t>(winId()));
    FocusInitialControl();
}

QScreen* GuardWindow::ScreenOverWindow(std::int64_t windowId)
{
    if (const std::optional<QPoint> centre = X11Focus().GetWindowCenter(windowId)) {
        if (QScreen* screen = QGuiApplication::screenAt(*centre)) {
            return screen;
        }
    }
    return QGuiApplication::primaryScreen();
}

bool GuardWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        if (m_pointerModel != nullptr) {
            // Desktop coordinates: the prompt and its copies feed one gesture whichever window it crosses.
            const double x = static_cast<QMouseEvent*>(event)->globalPosition().x();
            Boundary::run(kUiError, [this, x] { m_pointerModel->OnPointerX(x); });
        }
        break;
    case QEvent::Close: {
        if (!m_programmaticClose && RefusesUserClose()) {
            event->ignore();
            return true;
        }
        if (m_viewModel != nullptr && !m_closed) {
            Boundary::run(kUiError, [this] { m_viewModel->OnClosing(); });
        }
        const bool handled = QQuickWindow::event(event);
        if (event->isAccepted() && !m_closed) {
            m_closed = true;
            m_timer.stop();
            disconnect(m_closeRequested);
            emit closed();
        }
        return handled;
    }
    case QEvent::Expose:
        if (!m_grabbedOnce && m_viewModel != nullptr && isExposed()) {
            m_grabbedOnce = true;
            Boundary::run(kUiError, [this] { GrabFocus(); });
        }
        break;
    default:
        break;
    }
    return QQuickWindow::event(event);
}

} // namespace qv

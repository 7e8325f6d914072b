#include "MainWindowInput.h"

#include "viewmodels/MainWindowViewModel.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace qv {

MainWindowInput::MainWindowInput(QObject* parent)
    : QObject(parent)
{
}

MainWindowInput::~MainWindowInput()
{
    if (m_window != nullptr) {
        m_window->removeEventFilter(this);
    }
}

void MainWindowInput::setWindow(QQuickWindow* window)
{
    if (m_window == window) {
        return;
    }
    if (m_window != nullptr) {
        m_window->removeEventFilter(this);
    }
    m_window = window;
    if (m_window != nullptr) {
        m_window->installEventFilter(this);
    }
    emit windowChanged();
}

void MainWindowInput::setViewModel(MainWindowViewModel* viewModel)
{
    if (m_viewModel == viewModel) {
        return;
    }
    m_viewModel = viewModel;
    emit viewModelChanged();
}

bool MainWindowInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || m_viewModel == nullptr) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        m_viewModel->keyPressed(key->key(), static_cast<int>(key->modifiers()));
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::BackButton && m_viewModel->CanGoBack()) {
            m_viewModel->goBack();
            return true;
        }
        if (mouse->button() == Qt::ForwardButton && m_viewModel->CanGoForward()) {
            m_viewModel->goForward();
            return true;
        }
    }
    return false;
}

} // namespace qv

#include "PasteBlockingFilter.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace qv {

PasteBlockingFilter::PasteBlockingFilter(QObject* textBox)
    : QObject(textBox)
{
}

bool PasteBlockingFilter::IsPasteKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (key.key() == Qt::Key_V && modifiers.testFlag(Qt::ControlModifier)) {
        return true;
    }
    if (key.key() == Qt::Key_Insert && modifiers.testFlag(Qt::ShiftModifier)) {
        return true;
    }
    return key.key() == Qt::Key_Paste || key.matches(QKeySequence::Paste);
}

bool PasteBlockingFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != parent()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        if (IsPasteKey(static_cast<const QKeyEvent&>(*event))) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // The middle button pastes the X11 selection.
        if (static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton) {
            event->accept();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace qv

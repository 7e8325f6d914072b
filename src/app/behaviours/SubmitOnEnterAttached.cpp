#include "SubmitOnEnterAttached.h"

#include <QKeyEvent>

namespace qv {

SubmitOnEnterAttached::SubmitOnEnterAttached(QObject* textBox)
    : QObject(textBox)
{
}

void SubmitOnEnterAttached::setCommand(ICommand* command)
{
    if (m_command == command) {
        return;
    }
    QObject* textBox = parent();
    if (textBox != nullptr) {
        textBox->removeEventFilter(this);
        if (command != nullptr) {
            textBox->installEventFilter(this);
        }
    }
    m_command = command;
    emit commandChanged();
}

bool SubmitOnEnterAttached::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != parent() || event->type() != QEvent::KeyPress || m_command == nullptr) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || key->modifiers().testFlag(Qt::ShiftModifier)) {
        return false;
    }
    if (!m_command->canExecute()) {
        return false;
    }
    m_command->execute();
    event->accept();
    return true;
}

} // namespace qv

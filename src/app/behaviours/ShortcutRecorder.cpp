#include "ShortcutRecorder.h"

#include "services/KeyGestureText.h"
#include "services/ManualBlockService.h"

#include <QKeyEvent>

namespace qv {

ShortcutRecorder::ShortcutRecorder(QObject* parent)
    : QObject(parent)
{
}

ShortcutRecorder::~ShortcutRecorder()
{
    if (m_window != nullptr) {
        m_window->removeEventFilter(this);
    }
}

void ShortcutRecorder::setTarget(QQuickItem* target)
{
    if (m_target == target) {
        return;
    }
    stop();
    m_target = target;
    emit targetChanged();
}

void ShortcutRecorder::start()
{
    if (m_recording || m_target == nullptr || m_target->window() == nullptr) {
        return;
    }
    m_window = m_target->window();
    // Installed last, so it sees the press before the window's other watchers (the main window's
    // shortcut forwarding among them).
    m_window->installEventFilter(this);
    SetMessage(QString());
    SetRecording(true);
    m_target->forceActiveFocus(Qt::OtherFocusReason);
}

void ShortcutRecorder::stop()
{
    if (m_window != nullptr) {
        m_window->removeEventFilter(this);
        m_window = nullptr;
    }
    SetMessage(QString());
    SetRecording(false);
}

void ShortcutRecorder::SetMessage(const QString& message)
{
    if (m_message == message) {
        return;
    }
    m_message = message;
    emit messageChanged();
}

QString ShortcutRecorder::GestureOf(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    const QString text = ManualBlockService::GestureText(key, modifiers);
    if (text.isEmpty()) {
        return {};
    }
    const std::optional<QKeyCombination> read = ManualBlockService::ParseGesture(text);
    if (!read || read->key() != key || read->keyboardModifiers() != (modifiers & KeyGestureText::kModifiers)) {
        return {};
    }
    return text;
}

void ShortcutRecorder::SetRecording(bool value)
{
    if (m_recording == value) {
        return;
    }
    m_recording = value;
    emit recordingChanged();
}

bool ShortcutRecorder::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_recording || watched != m_window || event->type() != QEvent::KeyPress) {
        return false;
    }
    if (m_target == nullptr) {
        stop();
        return false;
    }
    QQuickItem* focused = m_window->activeFocusItem();
    if (focused != m_target && !m_target->isAncestorOf(focused)) {
        return false; // aimed elsewhere in the window
    }
    const auto* press = static_cast<QKeyEvent*>(event);
    if (ManualBlockService::IsModifierKey(press->key())) {
        return false;
    }
    const auto key = static_cast<Qt::Key>(press->key());
    if (key == Qt::Key_Escape) {
        stop();
        return true;
    }
    const QString gesture = GestureOf(key, press->modifiers());
    if (gesture.isEmpty()) {
        SetMessage(QString::fromLatin1(kRefusedMessage));
        return true;
    }
    stop();
    emit recorded(gesture);
    return true;
}

} // namespace qv

#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qv {

// Records one keyboard shortcut on a page: after start(), the next key press aimed at the target or any
// item inside it, seen at the window before that item gets it, becomes the shortcut's key-gesture text.
// Modifier keys pressed alone go on and recording continues, so they can be held first; Escape ends
// recording without a shortcut. A key whose stored text would not read back as the same key and
// modifiers (a dead key, Compose, "µ", a no-break space) is refused with `message` saying so, and
// recording continues. Every press but a modifier alone goes no further. UI thread only.
//
//     ShortcutRecorder { id: recorder; target: page; onRecorded: gesture => page.viewModel.keyboardShortcut = gesture }
class ShortcutRecorder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool recording READ recording NOTIFY recordingChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    explicit ShortcutRecorder(QObject* parent = nullptr);
    ~ShortcutRecorder() override;

    QQuickItem* target() const { return m_target; }
    void setTarget(QQuickItem* target);
    bool recording() const { return m_recording; }
    // Empty, or why the last key pressed while recording was not taken; cleared by start() and stop().
    const QString& message() const { return m_message; }

    static constexpr const char* kRefusedMessage = "That key can't be used for a shortcut. Try another.";

    // The key-gesture text to store for a press, or empty when the key cannot be stored: its text
    // would not read back as the same key and modifiers (the keypad flag aside).
    static QString GestureOf(Qt::Key key, Qt::KeyboardModifiers modifiers);

    // Starts recording and moves the keyboard focus to the target; does nothing without a target in a
    // window.
    Q_INVOKABLE void start();
    // Stops recording; the stored shortcut is left as it is.
    Q_INVOKABLE void stop();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void targetChanged();
    void recordingChanged();
    void messageChanged();
    // A key press was recorded: its key-gesture text ("Ctrl+Shift+B", "Alt+D1").
    void recorded(const QString& gesture);

private:
    void SetRecording(bool value);
    void SetMessage(const QString& message);

    QPointer<QQuickItem> m_target;
    QPointer<QQuickWindow> m_window; // the window watched while recording
    bool m_recording = false;
    QString m_message;
};

} // namespace qv

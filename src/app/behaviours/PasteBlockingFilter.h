#pragma once

#include <QObject>

class QKeyEvent;

namespace qv {

// The event filter PasteBlocking puts on one text box (as the text box's child).
class PasteBlockingFilter : public QObject {
    Q_OBJECT

public:
    explicit PasteBlockingFilter(QObject* textBox);

    // Whether a key press pastes: Control+V, Shift+Insert or the platform's paste key.
    static bool IsPasteKey(const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace qv

#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace qv {

// Makes a text box refuse pasted text, so a sentence has to be typed: Control+V (with any further
// modifiers), Shift+Insert, the platform's paste key and the middle-button paste of the X11 selection
// are swallowed before the text box sees them; typing works as usual.
//
//     Component.onCompleted: PasteBlocking.disable(sentenceBox)
class PasteBlocking : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PasteBlocking(QObject* parent = nullptr);

    Q_INVOKABLE void disable(QQuickItem* textBox);

    static void Disable(QObject* textBox);
};

} // namespace qv

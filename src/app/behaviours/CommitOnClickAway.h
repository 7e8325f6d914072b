#pragma once

#include <QObject>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace qv {

// In a window, a press outside any editor ends the editing: when the keyboard focus is in a text box or
// spin box and the press lands on an item that is not inside an editor (the page background, a label,
// a control that takes no focus), the editor loses the focus, so that a value whose binding commits on
// focus loss is committed. The press itself goes on to its target.
//
//     Component.onCompleted: CommitOnClickAway.enable(window)
class CommitOnClickAway : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit CommitOnClickAway(QObject* parent = nullptr);

    Q_INVOKABLE void enable(QQuickWindow* window);

    static void Enable(QQuickWindow* window);
};

} // namespace qv

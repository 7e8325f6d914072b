#pragma once

#include <QObject>
#include <QPointF>

class QQuickWindow;

namespace qv {

// The press filter CommitOnClickAway puts on one window (as the window's child).
class CommitOnClickAwayFilter : public QObject {
    Q_OBJECT

public:
    explicit CommitOnClickAwayFilter(QQuickWindow* window);

    // What a press at a point of the window does to the focus: takes it from the focused editor when
    // the point is not inside an editor. Returns whether it took the focus.
    static bool Press(QQuickWindow* window, QPointF position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace qv

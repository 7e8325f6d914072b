#include "CommitOnClickAwayFilter.h"

#include "EditorItems.h"
#include "PointerTarget.h"
#include "common/Boundary.h"

#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace qv {

CommitOnClickAwayFilter::CommitOnClickAwayFilter(QQuickWindow* window)
    : QObject(window)
{
}

bool CommitOnClickAwayFilter::Press(QQuickWindow* window, QPointF position)
{
    QQuickItem* focused = window->activeFocusItem();
    QQuickItem* editor = EditorItems::EnclosingEditor(focused);
    if (editor == nullptr) {
        return false;
    }
    QQuickItem* target = PointerTarget::At(window->contentItem(), position);
    if (target == nullptr || EditorItems::EnclosingEditor(target) != nullptr) {
        return false;
    }
    // Focus leaves the editor and every item inside it, so it settles on a scope outside the editor.
    for (QQuickItem* item = focused; item != nullptr; item = item->parentItem()) {
        item->setFocus(false);
        if (item == editor) {
            break;
        }
    }
    return true;
}

bool CommitOnClickAwayFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || watched != parent()) {
        return false;
    }
    auto* window = static_cast<QQuickWindow*>(parent());
    const QPointF position = static_cast<QMouseEvent*>(event)->scenePosition();
    Boundary::run(QStringLiteral("ending an edit failed"), [&] { Press(window, position); });
    return false;
}

} // namespace qv

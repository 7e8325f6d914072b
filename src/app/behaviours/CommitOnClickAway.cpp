#include "CommitOnClickAway.h"

#include "CommitOnClickAwayFilter.h"

#include <QQuickWindow>

namespace qv {

CommitOnClickAway::CommitOnClickAway(QObject* parent)
    : QObject(parent)
{
}

void CommitOnClickAway::enable(QQuickWindow* window)
{
    Enable(window);
}

void CommitOnClickAway::Enable(QQuickWindow* window)
{
    if (window == nullptr
        || window->findChild<CommitOnClickAwayFilter*>(QString(), Qt::FindDirectChildrenOnly) != nullptr) {
        return;
    }
    window->installEventFilter(new CommitOnClickAwayFilter(window));
}

} // namespace qv

#include "PasteBlocking.h"

#include "PasteBlockingFilter.h"

#include <QQuickItem>

namespace qv {

PasteBlocking::PasteBlocking(QObject* parent)
    : QObject(parent)
{
}

void PasteBlocking::disable(QQuickItem* textBox)
{
    Disable(textBox);
}

void PasteBlocking::Disable(QObject* textBox)
{
    if (textBox == nullptr
        || textBox->findChild<PasteBlockingFilter*>(QString(), Qt::FindDirectChildrenOnly) != nullptr) {
        return;
    }
    textBox->installEventFilter(new PasteBlockingFilter(textBox));
}

} // namespace qv

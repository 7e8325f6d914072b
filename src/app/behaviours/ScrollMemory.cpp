#include "ScrollMemory.h"

#include "ScrollMemoryAttached.h"

#include <QtQml/qqml.h>

namespace qv {

ScrollMemoryAttached* ScrollMemory::qmlAttachedProperties(QObject* object)
{
    return new ScrollMemoryAttached(object);
}

bool ScrollMemory::Enabled(QObject* scrollViewer)
{
    auto* attached
        = qobject_cast<ScrollMemoryAttached*>(qmlAttachedPropertiesObject<ScrollMemory>(scrollViewer, false));
    return attached != nullptr && attached->enabled();
}

void ScrollMemory::SetEnabled(QObject* scrollViewer, bool value)
{
    auto* attached = qobject_cast<ScrollMemoryAttached*>(qmlAttachedPropertiesObject<ScrollMemory>(scrollViewer, true));
    if (attached != nullptr) {
        attached->setEnabled(value);
    }
}

} // namespace qv

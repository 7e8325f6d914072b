#include "SavedIndicatorHook.h"

#include "DataContext.h"
#include "SavedIndicator.h"
#include "viewmodels/ViewModelBase.h"

#include <QMetaMethod>
#include <QMetaProperty>

namespace qv {

SavedIndicatorHook::SavedIndicatorHook(QObject* view, QObject* indicator)
    : QObject(view)
    , m_indicator(indicator)
{
    if (QObject* owner = DataContext::Owner(view)) {
        const QMetaObject* meta = owner->metaObject();
        const QMetaMethod notify = meta->property(meta->indexOfProperty(DataContext::kPropertyName)).notifySignal();
        if (notify.isValid()) {
            connect(owner, notify, this, metaObject()->method(metaObject()->indexOfSlot("rehook()")));
        }
    }
    rehook();
}

void SavedIndicatorHook::rehook()
{
    disconnect(m_savedConnection);
    m_savedConnection = {};
    m_hooked = qobject_cast<ViewModelBase*>(DataContext::Of(parent()));
    if (m_hooked != nullptr) {
        m_savedConnection = connect(m_hooked, &ViewModelBase::saved, this, [this] {
            if (m_indicator != nullptr) {
                SavedIndicator::Flash(m_indicator);
            }
        });
    }
}

} // namespace qv

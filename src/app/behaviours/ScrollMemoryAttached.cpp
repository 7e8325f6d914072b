#include "ScrollMemoryAttached.h"

#include "DataContext.h"
#include "ScrollOffsets.h"
#include "viewmodels/ViewModelBase.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace qv {

ScrollMemoryAttached::ScrollMemoryAttached(QObject* scrollViewer)
    : QObject(scrollViewer)
{
}

void ScrollMemoryAttached::setEnabled(bool value)
{
    if (m_enabled == value) {
        return;
    }
    m_enabled = value;
    emit enabledChanged();
    if (value) {
        wire();
    }
}

void ScrollMemoryAttached::wire()
{
    // Wired once for the life of the viewer, however often the property is switched.
    auto* viewer = qobject_cast<QQuickItem*>(parent());
    if (m_wired || viewer == nullptr) {
        return;
    }
    m_wired = true;
    connect(viewer, &QQuickItem::windowChanged, this, &ScrollMemoryAttached::onWindowChanged);
    if (viewer->window() != nullptr) {
        onWindowChanged(viewer->window());
    }
}

QQuickItem* ScrollMemoryAttached::flickable()
{
    // A ScrollView makes its Flickable late, so it is looked up when first needed.
    if (m_flickable == nullptr) {
        m_flickable = ScrollOffsets::FlickableOf(parent());
        if (m_flickable != nullptr) {
            for (const char* signal :
                { "contentYChanged()", "contentHeightChanged()", "originYChanged()", "heightChanged()" }) {
                const int index = m_flickable->metaObject()->indexOfSignal(signal);
                if (index >= 0) {
                    connect(m_flickable, m_flickable->metaObject()->method(index), this,
                        metaObject()->method(metaObject()->indexOfSlot("onScrollChanged()")));
                }
            }
        }
    }
    return m_flickable;
}

ViewModelBase* ScrollMemoryAttached::viewModel() const
{
    return qobject_cast<ViewModelBase*>(DataContext::Of(parent()));
}

void ScrollMemoryAttached::onWindowChanged(QQuickWindow* window)
{
    if (window != nullptr) {
        restore();
    }
}

void ScrollMemoryAttached::restore()
{
    // A view built from a template may come into the window before its view model is set; the
    // offset is applied now when the view model is there, and again once the event loop has run,
    // reading the view model then. Until that, nothing is stored, so the remembered offset survives.
    m_restoring = true;
    m_haveSaved = false;
    applySaved();
    QMetaObject::invokeMethod(
        this,
        [this] {
            applySaved();
            m_restoring = false;
        },
        Qt::QueuedConnection);
}

void ScrollMemoryAttached::applySaved()
{
    ViewModelBase* model = viewModel();
    QQuickItem* target = flickable();
    if (model == nullptr || target == nullptr) {
        return;
    }
    m_savedOffset = model->scrollOffset();
    m_haveSaved = true;
    ScrollOffsets::SetOffset(target, m_savedOffset);
}

void ScrollMemoryAttached::onScrollChanged()
{
    QQuickItem* target = flickable();
    if (target == nullptr) {
        return;
    }
    if (m_restoring) {
        if (m_haveSaved && ScrollOffsets::Offset(target) != m_savedOffset) {
            ScrollOffsets::SetOffset(target, m_savedOffset);
        }
        return;
    }
    // A viewer that has left the window (a page view being discarded) keeps nothing.
    if (target->window() == nullptr) {
        return;
    }
    if (ViewModelBase* model = viewModel()) {
        model->setScrollOffset(ScrollOffsets::Offset(target));
    }
}

} // namespace qv

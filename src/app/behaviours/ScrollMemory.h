#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qv {

class ScrollMemoryAttached;

// Keeps a page's vertical scroll position in its view model (ViewModelBase::scrollOffset) and brings
// it back whenever the scroll view is shown again:
//
//     ScrollView { ScrollMemory.enabled: true }      // or on a Flickable
//
// The view model is the scroll view's data context (see DataContext).
class ScrollMemory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ScrollMemory only offers attached properties")
    QML_ATTACHED(qv::ScrollMemoryAttached)

public:
    static ScrollMemoryAttached* qmlAttachedProperties(QObject* object);

    static bool Enabled(QObject* scrollViewer);
    static void SetEnabled(QObject* scrollViewer, bool value);
};

} // namespace qv

#pragma once

#include "viewmodels/ViewModelBase.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace qv {

// The state SavedIndicator keeps for one wired view (a child of the view, so it ends with it): the
// indicator, and the view model whose saved() it currently listens to.
class SavedIndicatorHook : public QObject {
    Q_OBJECT

public:
    SavedIndicatorHook(QObject* view, QObject* indicator);

    ViewModelBase* hooked() const { return m_hooked; }

private slots:
    // Moves the one handler from the view model hooked before to the view's current data context.
    void rehook();

private:
    QPointer<QObject> m_indicator;
    QPointer<ViewModelBase> m_hooked;
    QMetaObject::Connection m_savedConnection;
};

} // namespace qv

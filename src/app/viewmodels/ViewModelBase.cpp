#include "ViewModelBase.h"

#include "common/Log.h"

#include <QMetaProperty>

namespace qv {

ViewModelBase::ViewModelBase(QObject* parent)
    : QObject(parent)
{
}

void ViewModelBase::setScrollOffset(double value)
{
    SetProperty(m_scrollOffset, value, { "scrollOffset" });
}

ViewModelBase* ViewModelBase::scrollTarget()
{
    return this;
}

void ViewModelBase::RaiseSaved()
{
    emit saved();
}

QString ViewModelBase::SaveFailed(const QString& what, const std::exception& error)
{
    Log::Error(what, error);
    return QStringLiteral("Couldn't save: ") + QString::fromUtf8(error.what());
}

void ViewModelBase::OnPropertyChanged(const char* name)
{
    if (name == nullptr || *name == '\0') {
        return;
    }
    const QMetaObject* meta = metaObject();
    const int index = meta->indexOfProperty(name);
    if (index < 0) {
        return;
    }
    const QMetaMethod notify = meta->property(index).notifySignal();
    if (notify.isValid() && notify.parameterCount() == 0) {
        notify.invoke(this, Qt::DirectConnection);
    }
}

} // namespace qv

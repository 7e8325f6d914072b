#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace qv {

// A command a view binds to a button or a behaviour: whether it can run with a parameter, and running
// it. Views call canExecute() again when canExecuteChanged() is raised. execute() never throws: a
// failure is logged at the command's boundary.
class ICommand : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("commands are made by view models")

public:
    using QObject::QObject;

    Q_INVOKABLE virtual bool canExecute(const QVariant& parameter = QVariant()) const = 0;
    Q_INVOKABLE virtual void execute(const QVariant& parameter = QVariant()) = 0;

signals:
    void canExecuteChanged();
};

} // namespace qv

#pragma once

#include "viewmodels/ICommand.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace qv {

// SpinCommand on one spinner: listens to the host's increaseRequested() and decreaseRequested() while a
// command is set.
class SpinCommandAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(qv::ICommand* command READ command WRITE setCommand NOTIFY commandChanged)

public:
    explicit SpinCommandAttached(QObject* spinner);

    ICommand* command() const { return m_command; }
    void setCommand(ICommand* command);

    // Runs the command with +1 for an increase, -1 for a decrease, when it can execute with it.
    void spin(bool increase);

private slots:
    void increase();
    void decrease();

signals:
    void commandChanged();

private:
    QPointer<ICommand> m_command;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace qv

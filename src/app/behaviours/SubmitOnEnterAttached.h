#pragma once

#include "viewmodels/ICommand.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace qv {

// SubmitOnEnter on one text box: a key filter on the text box while a command is set.
class SubmitOnEnterAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(qv::ICommand* command READ command WRITE setCommand NOTIFY commandChanged)

public:
    explicit SubmitOnEnterAttached(QObject* textBox);

    ICommand* command() const { return m_command; }
    void setCommand(ICommand* command);

signals:
    void commandChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<ICommand> m_command;
};

} // namespace qv

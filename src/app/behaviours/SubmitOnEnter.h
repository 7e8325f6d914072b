#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qv {

class ICommand;
class SubmitOnEnterAttached;

// Enter without Shift (Control or Alt may be held) in a text box runs a command without a parameter,
// before the text box sees the key, so no line break is typed. Shift+Enter, and Enter while the
// command cannot execute, reach the text box as usual.
//
//     TextArea { SubmitOnEnter.command: vm.submitCommand }
class SubmitOnEnter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SubmitOnEnter only offers attached properties")
    QML_ATTACHED(qv::SubmitOnEnterAttached)

public:
    static SubmitOnEnterAttached* qmlAttachedProperties(QObject* object);

    static ICommand* Command(QObject* textBox);
    static void SetCommand(QObject* textBox, ICommand* command);
};

} // namespace qv

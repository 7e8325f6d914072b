#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qv {

class ICommand;
class SpinCommandAttached;

// Lets a spinner's up and down buttons run a command with +1 or -1. The host raises
// `increaseRequested()` and `decreaseRequested()` from its two buttons (StepSpinner does):
//
//     StepSpinner { SpinCommand.command: vm.stepHoursCommand }
//
// A spin with a command that cannot execute with that parameter runs nothing.
class SpinCommand : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SpinCommand only offers attached properties")
    QML_ATTACHED(qv::SpinCommandAttached)

public:
    static SpinCommandAttached* qmlAttachedProperties(QObject* object);

    static ICommand* Command(QObject* spinner);
    static void SetCommand(QObject* spinner, ICommand* command);
};

} // namespace qv

import QtQuick
import Quintavel

// Whether a command can run now, followed through its canExecuteChanged: `canExecute` is
// re-read each time the command reports a change.
QtObject {
    id: state

    property ICommand command: null
    property int revision: 0
    readonly property bool canExecute: revision >= 0 && command !== null && command.canExecute()
    readonly property Connections watch: Connections {
        target: state.command
        function onCanExecuteChanged() { ++revision }
    }
}

import QtQuick
import QtQuick.Layouts
import Quintavel

// A card of the focus panel: its input row (Enter or the add button adds), the empty text while the
// list is empty, and the rows, each drawn by `rowDelegate`.
SettingCard {
    id: root

    property string placeholder: ""
    property int maxLength: -1
    property string newText: ""
    property ICommand addCommand: null
    property string emptyText: ""
    property bool hasRows: false
    property var rows: null
    property Component rowDelegate: null
    signal newTextEdited(string text)

    RowLayout {
        objectName: "InputRow"
        Layout.fillWidth: true
        Layout.bottomMargin: 10
        spacing: 10
        StyledTextField {
            id: input
            objectName: "Input"
            Layout.fillWidth: true
            placeholderText: root.placeholder
            maximumLength: root.maxLength > 0 ? root.maxLength : 32767
            text: root.newText
            onTextEdited: root.newTextEdited(text)
            SubmitOnEnter.command: root.addCommand
        }
        StyledButton {
            objectName: "Add"
            classes: "primary add"
            onClicked: if (root.addCommand) root.addCommand.execute()
        }
    }
    StyledText {
        objectName: "EmptyText"
        classes: "muted"
        visible: !root.hasRows
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        text: root.emptyText
    }
    ListView {
        objectName: "Rows"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: contentHeight
        visible: root.hasRows
        clip: true
        spacing: 8
        interactive: contentHeight > height
        model: root.rows
        delegate: root.rowDelegate
    }
}

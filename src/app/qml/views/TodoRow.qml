import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import Quintavel

// One to-do of a list: its done mark, its text (at most 200 characters) and its two-click delete.
RowLayout {
    id: root
    property TodoItemViewModel row: null
    spacing: 0

    B.CheckBox {
        objectName: "Done"
        Layout.alignment: Qt.AlignVCenter
        checked: root.row ? root.row.done : false
        onToggled: if (root.row) root.row.done = checked
    }
    StyledTextField {
        objectName: "Text"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        Layout.leftMargin: 6
        Layout.rightMargin: 10
        maximumLength: 200
        text: root.row ? root.row.text : ""
        onTextEdited: if (root.row) root.row.text = text
    }
    StyledButton {
        objectName: "Remove"
        Layout.alignment: Qt.AlignVCenter
        classes: "trash" + (root.row && root.row.remove.isArmed ? " armed" : "")
        onClicked: if (root.row) root.row.remove.triggerCommand.execute()
        B.ToolTip.visible: hovered
        B.ToolTip.text: root.row ? root.row.remove.actionLabel : ""
    }
}

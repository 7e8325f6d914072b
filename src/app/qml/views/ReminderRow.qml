import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import Quintavel

// One line of a text list (a goal or a quote): its text and its two-click delete.
RowLayout {
    id: root
    property ReminderItemViewModel row: null
    spacing: 0

    StyledTextField {
        objectName: "Text"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        Layout.rightMargin: 10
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

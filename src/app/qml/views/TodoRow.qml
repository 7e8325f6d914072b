import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import QtQuick.Shapes
import Quintavel

// One to-do of a list: its done mark, its text (at most 200 characters) and its two-click delete.
RowLayout {
    id: root
    property TodoItemViewModel row: null
    readonly property var pal: Style.colors(root)
    spacing: 0

    B.CheckBox {
        id: done
        objectName: "Done"
        Layout.alignment: Qt.AlignVCenter
        checked: root.row ? root.row.done : false
        onToggled: if (root.row) root.row.done = checked

        // The box in the theme's colours, its tick drawn as a path: a picture's texture would outlive a closed
        // prompt window.
        indicator: Rectangle {
            implicitWidth: 28
            implicitHeight: 28
            x: done.leftPadding
            y: done.topPadding + (done.availableHeight - height) / 2
            radius: 6
            color: done.checked ? root.pal.Accent : root.pal.TextControlBackground
            border.width: done.visualFocus ? 2 : 1
            border.color: done.checked || done.visualFocus ? root.pal.Accent : root.pal.LineStrong

            Shape {
                objectName: "Tick"
                anchors.centerIn: parent
                width: 14
                height: 12
                visible: done.checked
                ShapePath {
                    strokeColor: root.pal.AccentText
                    strokeWidth: 2.5
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    joinStyle: ShapePath.RoundJoin
                    startX: 1.5
                    startY: 6.5
                    PathLine { x: 5.5; y: 10.5 }
                    PathLine { x: 12.5; y: 1.5 }
                }
            }
        }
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

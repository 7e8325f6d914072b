import QtQuick
import QtQuick.Controls.Basic as B
import Quintavel

// One choice of a group of options (a radio button). It shows `value` and reports a click with
// `picked`; the owner stores the choice, and every option of the group then shows what its own
// `value` holds. Clicking the chosen option again changes nothing.
//
//     OptionButton { text: "Nudge"; value: vm.isToast; onPicked: vm.isToast = true }
B.RadioButton {
    id: root

    property bool value: false
    readonly property var pal: Style.colors(root)

    signal picked()

    autoExclusive: false
    checked: value
    font.family: Theme.bodyFont
    font.pixelSize: 14
    focusPolicy: Qt.NoFocus
    onToggled: {
        if (checked && !root.value)
            root.picked()
        checked = Qt.binding(() => root.value)
    }

    indicator: Rectangle {
        implicitWidth: 20
        implicitHeight: 20
        x: root.leftPadding
        y: (root.height - height) / 2
        radius: 10
        color: "transparent"
        border.width: 2
        border.color: root.checked ? root.pal.Accent : root.pal.LineStrong
        opacity: root.enabled ? 1 : 0.5
        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 10
            radius: 5
            color: root.pal.Accent
            visible: root.checked
        }
    }
    contentItem: StyledText {
        leftPadding: root.indicator.width + root.spacing
        verticalAlignment: Text.AlignVCenter
        text: root.text
        opacity: root.enabled ? 1 : 0.5
    }
}

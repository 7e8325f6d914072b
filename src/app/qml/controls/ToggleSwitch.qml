import QtQuick
import QtQuick.Controls.Basic as B
import Quintavel

// The program's on/off switch, labelled "On" or "Off". `checked` follows `on`; a flip by the user
// raises `flipped` with the new state and the switch then follows `on` again, so an owner that
// refuses the change puts it back.
B.Switch {
    id: root

    property bool on: false
    signal flipped(bool value)
    readonly property var pal: Style.colors(root)

    text: checked ? "On" : "Off"
    palette.windowText: pal.Text
    checked: on
    indicator: Rectangle {
        implicitWidth: 40
        implicitHeight: 22
        x: root.leftPadding
        y: (root.height - height) / 2
        radius: 11
        color: root.checked ? root.pal.Accent : root.pal.Track
        opacity: root.enabled ? 1 : 0.5
        Rectangle {
            x: root.checked ? parent.width - width - 3 : 3
            y: 3
            width: 16
            height: 16
            radius: 8
            color: "#FFFFFF"
        }
    }
    onToggled: {
        root.flipped(checked)
        checked = Qt.binding(() => root.on)
    }
}

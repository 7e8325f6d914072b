import QtQuick
import QtQuick.Controls.Basic as B
import Quintavel

// The program's on/off switch: a pill track in the accent colour while on, labelled "On" or "Off".
// `toggled` reports the user's flip; an owner that binds `checked` writes the new state to its view
// model there and binds again, so a refused change springs back.
B.Switch {
    id: root

    readonly property var pal: Style.colors(root)

    text: checked ? "On" : "Off"
    palette.windowText: pal.Text
    font.family: Theme.bodyFont
    font.pixelSize: 14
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
}

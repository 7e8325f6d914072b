import QtQuick
import Quintavel

// The round number or icon disc: a number (or short text), or a theme icon up to 16 x 16.
Rectangle {
    id: root

    property string text: ""
    property string icon: ""
    readonly property var pal: Style.colors(root)

    implicitWidth: 32
    implicitHeight: 32
    width: 32
    height: 32
    radius: 16
    color: pal.AccentSoft

    StyledText {
        anchors.centerIn: parent
        visible: root.icon === ""
        text: root.text
        color: root.pal.AccentInk
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    IconPath {
        anchors.centerIn: parent
        visible: root.icon !== ""
        icon: root.icon
        width: 16
        height: 16
        color: root.pal.AccentInk
        strokeThickness: Theme.iconStrokeThickness
    }
}

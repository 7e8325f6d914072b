import QtQuick
import QtQuick.Controls.Basic as B
import Quintavel

// A small padlock, with an optional word, shown beside a setting while the settings lock is on.
Row {
    id: root

    property string text: ""
    readonly property var pal: Style.colors(root)

    spacing: 5
    B.ToolTip.visible: hover.hovered
    B.ToolTip.text: "Settings lock is on: this can only get stricter."
    B.ToolTip.delay: 600

    HoverHandler { id: hover }

    IconPath {
        objectName: "lockIcon"
        anchors.verticalCenter: parent.verticalCenter
        width: 14
        height: 14
        icon: "IconLock"
        color: root.pal.Muted
    }
    StyledText {
        objectName: "lockText"
        anchors.verticalCenter: parent.verticalCenter
        classes: "muted"
        text: root.text
        visible: root.text !== ""
    }
}

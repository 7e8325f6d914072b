import QtQuick
import Quintavel

// The main window's page area: the translucent page colour with its top-left corner rounded
// (radius 12) and its content clipped to its bounds. Built from three tiles that never overlap,
// so the translucent colour is laid down once everywhere.
Item {
    id: root

    readonly property var pal: Style.colors(root)
    default property alias content: holder.data

    clip: true
    Item {
        width: 12
        height: 12
        clip: true
        Rectangle { width: 24; height: 24; radius: 12; color: root.pal.Canvas }
    }
    Rectangle { x: 12; width: Math.max(0, root.width - 12); height: Math.min(12, root.height); color: root.pal.Canvas }
    Rectangle { y: 12; width: root.width; height: Math.max(0, root.height - 12); color: root.pal.Canvas }
    Item { id: holder; anchors.fill: parent }
}

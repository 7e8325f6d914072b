import QtQuick
import Quintavel

// A one-pixel horizontal divider.
Rectangle {
    id: root
    implicitHeight: 1
    height: 1
    color: Style.colors(root).Line
}

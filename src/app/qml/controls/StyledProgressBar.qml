import QtQuick
import QtQuick.Templates as T
import Quintavel

// A thin rounded bar: the accent fill on the bar track, the danger fill while `over`.
T.ProgressBar {
    id: root

    property bool over: false
    readonly property var pal: Style.colors(root)

    implicitWidth: 200
    implicitHeight: 6

    background: Rectangle {
        implicitHeight: 6
        radius: 4
        color: root.pal.BarTrack
    }
    contentItem: Item {
        implicitHeight: 6
        Rectangle {
            width: root.visualPosition * parent.width
            height: parent.height
            radius: 4
            color: root.over ? root.pal.Danger : root.pal.Accent
            visible: width > 0
        }
    }
}

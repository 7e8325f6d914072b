import QtQuick
import QtQuick.Layouts
import Quintavel

// One setting on a rounded surface: an icon at the left, a title and a line of guidance, an
// optional control at the right of the header, and an optional body under a thin rule. A setting
// card inside another one is drawn one step lighter with a smaller radius and a stronger rule.
// The title and guidance are number text: figures in them stand out, outside text stays plain.
Item {
    id: root

    property string icon: ""
    property string title: ""
    property string guidance: ""
    property Item headerControl: null
    property bool bodyVisible: true
    default property alias content: body.data

    readonly property bool qvSettingCard: true
    readonly property var pal: Style.colors(root)
    readonly property bool nested: Style.depthWithin(root, "qvSettingCard") > 0
    // The states the look follows.
    readonly property bool hasIcon: icon !== ""
    readonly property bool hasGuidance: guidance !== ""
    readonly property bool hasControl: headerControl !== null
    readonly property bool hasBody: bodyVisible && body.children.length > 0

    readonly property int padLeft: 22
    readonly property int padTop: 18
    readonly property int padRight: 22
    readonly property int padBottom: hasBody ? 12 : 18

    implicitWidth: grid.implicitWidth + padLeft + padRight
    implicitHeight: grid.implicitHeight + padTop + padBottom

    onHeaderControlChanged: if (headerControl) headerControl.parent = controlHolder
    Component.onCompleted: if (headerControl) headerControl.parent = controlHolder

    Rectangle {
        objectName: "PART_Root"
        anchors.fill: parent
        color: root.nested ? root.pal.Surface2 : root.pal.Surface
        radius: root.nested ? 12 : 14
    }

    GridLayout {
        id: grid
        x: root.padLeft
        y: root.padTop
        width: root.width - root.padLeft - root.padRight
        columns: 3
        rowSpacing: 0
        columnSpacing: 0

        IconPath {
            objectName: "PART_Icon"
            visible: root.hasIcon
            icon: root.icon
            Layout.row: 0
            Layout.column: 0
            Layout.rowSpan: 2
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            Layout.rightMargin: 18
            Layout.alignment: Qt.AlignVCenter
            color: root.pal.Muted
        }
        StyledText {
            objectName: "PART_Title"
            classes: "h2"
            NumberText.sentence: root.title
            // One line, as a heading is; a longer one is cut at the column's edge.
            clip: true
            Layout.row: 0
            Layout.column: 1
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
        }
        StyledText {
            objectName: "PART_Guidance"
            classes: "muted"
            NumberText.sentence: root.guidance
            visible: root.hasGuidance
            wrapMode: Text.Wrap
            Layout.row: 1
            Layout.column: 1
            Layout.topMargin: 3
            Layout.fillWidth: true
        }
        Item {
            id: controlHolder
            objectName: "PART_HeaderControl"
            visible: root.hasControl
            implicitWidth: root.headerControl ? root.headerControl.implicitWidth : 0
            implicitHeight: root.headerControl ? root.headerControl.implicitHeight : 0
            Layout.row: 0
            Layout.column: 2
            Layout.rowSpan: 2
            Layout.leftMargin: 16
            Layout.alignment: Qt.AlignVCenter
        }
        Item {
            objectName: "PART_Body"
            visible: root.hasBody
            Layout.row: 2
            Layout.column: 1
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.topMargin: 14
            implicitHeight: body.implicitHeight + 1
            implicitWidth: body.implicitWidth

            Rectangle {
                width: parent.width
                height: 1
                color: root.nested ? root.pal.LineStrong : root.pal.Line
            }
            ColumnLayout {
                id: body
                objectName: "PART_ContentPresenter"
                y: 1
                width: parent.width
                spacing: 10
            }
        }
    }
}

import QtQuick
import Quintavel

// The main window's list of pages. Model entries have `text` and, for group headings, `header`
// true: an array of such objects, or a list model with the roles `text` and `header`. Headings
// cannot be chosen and take no pointer-over tint. No scroll bar is shown.
ListView {
    id: root

    readonly property var pal: Style.colors(root)

    signal activated(int index)

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    implicitHeight: contentHeight
    implicitWidth: 220

    delegate: Item {
        id: item
        required property int index
        required property var model
        // An array's element, or the list model's roles.
        readonly property var modelData: model.modelData !== undefined ? model.modelData : model
        readonly property bool header: modelData.header === true
        readonly property bool selected: !header && ListView.isCurrentItem

        width: ListView.view.width
        implicitHeight: body.implicitHeight + (header ? 0 : 2)

        Rectangle {
            id: body
            y: item.header ? 0 : 1
            width: parent.width
            implicitHeight: label.implicitHeight + (item.header ? 22 + 6 : 9 + 9)
            radius: 10
            color: item.selected ? root.pal.NavSelected : !item.header && hover.hovered ? root.pal.NavHover : "transparent"

            StyledText {
                id: label
                x: 14
                y: item.header ? 22 : 9
                width: parent.width - 28
                text: item.modelData.text !== undefined ? item.modelData.text : ""
                // A heading is a faint caption; a page item is body text, semi-bold when selected.
                classes: item.header ? "label" : ""
                color: item.header ? root.pal.Faint : root.pal.Text
                font.weight: item.selected ? Font.DemiBold : Font.Normal
                elide: Text.ElideRight
            }
            HoverHandler {
                id: hover
                enabled: !item.header
                cursorShape: Qt.PointingHandCursor
            }
            TapHandler {
                enabled: !item.header
                onTapped: {
                    root.currentIndex = item.index
                    root.activated(item.index)
                }
            }
        }
    }
}

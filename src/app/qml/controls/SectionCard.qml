import QtQuick
import QtQuick.Layouts
import Quintavel

// A numbered, titled section of a page whose body folds away on a left click on its header (while
// collapsible). Folding is remembered for the run under the page's type name, the number and the
// title; the page is the nearest ancestor that declares `pageTypeName`. The title and guidance are
// number text: figures in them stand out, outside text stays plain.
Item {
    id: root

    property int number: 0
    property string title: ""
    property string guidance: ""
    property bool isExpanded: true
    property bool collapsible: true
    default property alias content: body.data

    readonly property var pal: Style.colors(root)
    // The states the look follows.
    readonly property bool numbered: number > 0
    readonly property bool hasGuidance: guidance !== ""
    readonly property string memoryKey: SectionMemory.key(pageName(), number, title)

    function pageName() {
        for (let p = root.parent; p; p = p.parent) {
            if (typeof p.pageTypeName === "string")
                return p.pageTypeName
        }
        return ""
    }

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight + 22

    Component.onCompleted: {
        if (collapsible && SectionMemory.has(memoryKey))
            isExpanded = SectionMemory.value(memoryKey)
    }

    ColumnLayout {
        id: column
        y: 22
        width: parent.width
        spacing: 0

        Rectangle {
            id: header
            objectName: "PART_Header"
            Layout.fillWidth: true
            Layout.bottomMargin: 6
            implicitHeight: headerRow.implicitHeight + 20
            radius: 12
            color: root.collapsible && headerHover.hovered ? root.pal.Track : "transparent"

            HoverHandler {
                id: headerHover
                cursorShape: root.collapsible ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
            TapHandler {
                acceptedButtons: Qt.LeftButton
                onTapped: {
                    if (!root.collapsible)
                        return
                    root.isExpanded = !root.isExpanded
                    SectionMemory.remember(root.memoryKey, root.isExpanded)
                }
            }

            RowLayout {
                id: headerRow
                x: 14
                y: 10
                width: parent.width - 28
                spacing: 0

                Badge {
                    objectName: "PART_Badge"
                    visible: root.numbered
                    text: String(root.number)
                    Layout.rightMargin: 16
                    Layout.alignment: Qt.AlignVCenter
                }
                // The title above the guidance, placed by hand rather than by a layout, so that the
                // header follows the height that the wrapped guidance settles on at its width.
                Item {
                    implicitHeight: titleText.height + (guidanceText.visible ? 2 + guidanceText.height : 0)
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    StyledText {
                        id: titleText
                        objectName: "PART_Title"
                        classes: "h3"
                        NumberText.sentence: root.title
                        width: parent.width
                        // One line, as a heading is; a longer one is cut at the column's edge.
                        clip: true
                    }
                    StyledText {
                        id: guidanceText
                        objectName: "PART_Guidance"
                        classes: "muted"
                        NumberText.sentence: root.guidance
                        visible: root.hasGuidance
                        wrapMode: Text.Wrap
                        y: titleText.height + 2
                        width: parent.width
                    }
                }
                IconPath {
                    objectName: "PART_Chevron"
                    visible: root.collapsible
                    icon: "IconChevronDown"
                    width: 18
                    height: 18
                    Layout.preferredWidth: 18
                    Layout.preferredHeight: 18
                    Layout.leftMargin: 16
                    Layout.alignment: Qt.AlignVCenter
                    rotation: root.isExpanded ? 0 : -90
                    color: root.pal.Muted
                }
            }
        }

        ColumnLayout {
            id: body
            objectName: "PART_ContentPresenter"
            visible: root.isExpanded
            Layout.fillWidth: true
            spacing: 10
        }
    }
}

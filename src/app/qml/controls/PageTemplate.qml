import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import Quintavel

// The frame of a page view: the head band with the page's title, its status line (hidden while empty)
// and the saved tick named "SavedTick"; below it the page body, a scrolling column whose position the
// page's view model remembers (ScrollMemory). The children go into the body's content column; the
// page's own `viewModel` is found on the view that holds the frame.
Item {
    id: root

    property string title
    property string status
    // The wider content column of the report pages.
    property bool wide: false
    property real bodyLeftMargin: 34
    property real bodyTopMargin: 26
    property real bodyRightMargin: 46
    property real bodyBottomMargin: 40
    property real spacing: 18
    default property alias content: body.data
    readonly property alias savedTick: tick
    readonly property alias scroller: scroller

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageHead {
            objectName: "PART_Head"
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                // Not a centred page column: the title starts where every page's title starts.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 14
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        StyledText {
                            objectName: "PART_Title"
                            classes: "h1"
                            text: root.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                        SavedTick {
                            id: tick
                            objectName: "SavedTick"
                            Layout.alignment: Qt.AlignVCenter
                        }
                    }
                    StyledText {
                        objectName: "PART_Status"
                        classes: "muted"
                        text: root.status
                        textFormat: Text.PlainText
                        visible: root.status !== ""
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
            }
        }

        Flickable {
            id: scroller
            objectName: "PART_Scroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: frame.implicitHeight + root.bodyTopMargin + root.bodyBottomMargin
            ScrollMemory.enabled: true
            B.ScrollBar.vertical: B.ScrollBar { policy: B.ScrollBar.AsNeeded }

            ColumnLayout {
                id: frame
                x: root.bodyLeftMargin
                y: root.bodyTopMargin
                width: Math.max(0, scroller.width - root.bodyLeftMargin - root.bodyRightMargin)
                spacing: 0

                PageColumn {
                    id: body
                    objectName: "PART_Body"
                    wide: root.wide
                    spacing: root.spacing
                }
            }
        }
    }
}

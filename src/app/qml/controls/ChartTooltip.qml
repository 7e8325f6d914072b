import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import Quintavel

// The hover card of a usage chart: shows what the chart's tooltip (HoverTooltip) says lies under the
// pointer, opened at the pointer without delay. The title and detail, and on the timeline the
// sessions in a row. Names are plain text.
B.ToolTip {
    id: root

    property Item chart: null
    readonly property HoverTooltip tip: chart ? chart.tooltip : null
    readonly property var pal: Style.colors(chart)

    parent: chart
    visible: tip !== null && tip.open
    x: tip ? tip.pointerX + 14 : 0
    y: tip ? tip.pointerY + 18 : 0
    delay: 0
    timeout: -1
    padding: 10
    closePolicy: B.Popup.NoAutoClose

    background: Rectangle {
        color: root.pal.Surface2
        radius: 8
        border.width: 1
        border.color: root.pal.Line
    }

    contentItem: ColumnLayout {
        spacing: 3

        StyledText {
            text: root.tip ? root.tip.title : ""
            font.weight: Font.DemiBold
            color: root.pal.Text
        }
        StyledText {
            visible: root.tip !== null && root.tip.detail !== ""
            font.pixelSize: 12
            color: root.tip && root.tip.live ? root.pal.AccentInk : root.pal.Text
            NumberText.highlight: root.tip ? root.tip.detail : ""
        }
        ColumnLayout {
            visible: root.tip !== null && root.tip.hasSessions
            spacing: 2
            Layout.topMargin: 6

            Rectangle {
                Layout.fillWidth: true
                Layout.bottomMargin: 5
                implicitHeight: 1
                color: root.pal.Line
            }
            StyledText {
                Layout.bottomMargin: 2
                font.pixelSize: 11
                color: root.pal.Faint
                NumberText.sentence: root.tip ? root.tip.caption : ""
            }
            StyledText {
                visible: text !== ""
                text: root.tip ? root.tip.earlierText : ""
                font.pixelSize: 11
                color: root.pal.Faint
            }
            Repeater {
                model: root.tip ? root.tip.rows : []
                delegate: RowLayout {
                    required property var modelData
                    spacing: 16
                    StyledText {
                        Layout.topMargin: 1
                        Layout.bottomMargin: 1
                        Layout.minimumWidth: 60
                        text: modelData.start
                        font.pixelSize: 12
                        font.weight: modelData.current ? Font.DemiBold : Font.Normal
                        color: modelData.current ? root.pal.Text : root.pal.Faint
                    }
                    StyledText {
                        Layout.alignment: Qt.AlignRight
                        text: modelData.length
                        font.pixelSize: 12
                        font.weight: modelData.current ? Font.DemiBold : Font.Normal
                        color: modelData.current ? root.pal.Text : root.pal.Faint
                        horizontalAlignment: Text.AlignRight
                    }
                }
            }
            StyledText {
                visible: text !== ""
                text: root.tip ? root.tip.laterText : ""
                font.pixelSize: 11
                color: root.pal.Faint
            }
        }
    }
}

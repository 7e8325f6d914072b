import QtQuick
import QtQuick.Layouts
import Quintavel

// The summary band of the usage report: for today a row with the live screen time and the current
// session, then the figures: screen time (unless live), the most used app and website, the sessions
// and the span from first to last use. Names are plain text, cut with an ellipsis.
SummaryBox {
    id: root

    property summaryViewModel summary
    readonly property var pal: Style.colors(root)

    Layout.fillWidth: true

    ColumnLayout {
        width: root.availableWidth
        spacing: 0

        SummaryBox {
            classes: "summaryrow"
            visible: root.summary.isLive
            Layout.fillWidth: true
            GridLayout {
                width: parent.width
                columns: 2
                columnSpacing: 0
                SummaryBox {
                    classes: "summarycell lead"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.maximumWidth: parent.width / 2
                    ScreenTimeTodayView {
                        width: parent.width
                        viewModel: root.summary.live
                    }
                }
                SummaryBox {
                    classes: "summarycell"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.maximumWidth: parent.width / 2
                    CurrentSessionView {
                        width: parent.width
                        viewModel: root.summary.liveSession
                    }
                }
            }
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 5
            columnSpacing: 0

            ColumnLayout {
                visible: !root.summary.isLive
                Layout.fillWidth: false
                Layout.alignment: Qt.AlignTop
                Layout.rightMargin: 12
                spacing: 8
                StyledText { classes: "label"; text: "SCREEN TIME" }
                RowLayout {
                    spacing: 16
                    StyledText { classes: "big"; NumberText.figure: root.summary.screenTime }
                    Row {
                        Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                        StyledText {
                            classes: root.summary.lifeIsLow ? "small good" : root.summary.lifeIsMid ? "small accent" : "small danger"
                            text: root.summary.lifePercentText
                        }
                        StyledText { classes: "small"; color: root.pal.Text; text: "% of life" }
                    }
                }
                StyledProgressBar {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    from: 0
                    to: 100
                    value: root.summary.lifeBarValue
                    over: root.summary.lifeBarOver
                }
                RowLayout {
                    spacing: 8
                    StyledText { classes: "small muted"; visible: root.summary.hasScreenSub; NumberText.sentence: root.summary.screenSub }
                    StyledText { classes: "small faint"; visible: root.summary.hasScreenSub; text: "\u00B7" }
                    StyledText {
                        visible: root.summary.hasCompare
                        classes: root.summary.compareIsGood ? "small good" : root.summary.compareIsBad ? "small danger" : "small"
                        NumberText.highlight: root.summary.compareText
                    }
                }
            }
            SummaryBox {
                classes: root.summary.isLive ? "summarycell lead" : "summarycell"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                ColumnLayout {
                    width: parent.width
                    spacing: 4
                    StyledText { classes: "label"; text: "MOST USED APP" }
                    StyledText { classes: "mid"; text: root.summary.topApp; elide: Text.ElideRight; Layout.fillWidth: true }
                    StyledText { classes: "body"; NumberText.figure: root.summary.topAppTime }
                }
            }
            SummaryBox {
                classes: "summarycell"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                ColumnLayout {
                    width: parent.width
                    spacing: 4
                    StyledText { classes: "label"; text: "MOST USED WEBSITE" }
                    StyledText { classes: "mid"; text: root.summary.topWebsite; elide: Text.ElideRight; Layout.fillWidth: true }
                    StyledText { classes: "body"; NumberText.figure: root.summary.topWebsiteTime }
                }
            }
            SummaryBox {
                classes: "summarycell"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                ColumnLayout {
                    width: parent.width
                    spacing: 4
                    StyledText { classes: "label"; text: "SESSIONS" }
                    StyledText { classes: "mid"; NumberText.figure: root.summary.sessions }
                    StyledText { classes: "small"; NumberText.highlight: root.summary.sessionsSub }
                }
            }
            SummaryBox {
                classes: "summarycell"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                ColumnLayout {
                    width: parent.width
                    spacing: 4
                    StyledText { classes: "label"; text: "FIRST \u2013 LAST USE" }
                    StyledText { classes: "mid"; NumberText.figure: root.summary.useSpan; elide: Text.ElideRight; Layout.fillWidth: true }
                    StyledText { classes: "small"; NumberText.highlight: root.summary.useSpanSub }
                }
            }
        }
    }
}

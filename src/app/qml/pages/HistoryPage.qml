import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import Quintavel

// "History": every warning, block and pause the alert log holds, newest first, grouped by usage day,
// with a two-click button that clears the log. Sources and messages are plain text.
Item {
    id: page

    property HistoryPageViewModel viewModel: null
    readonly property var pal: Style.colors(page)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageHead {
            Layout.fillWidth: true
            RowLayout {
                width: parent.width
                StyledText { classes: "h1"; Layout.fillWidth: true; Layout.alignment: Qt.AlignVCenter; text: "History" }
                StyledButton {
                    objectName: "ClearHistory"
                    Layout.alignment: Qt.AlignVCenter
                    visible: page.viewModel !== null && !page.viewModel.isEmpty
                    classes: page.viewModel && page.viewModel.clearAction.isArmed ? "soft danger" : "soft"
                    text: page.viewModel ? page.viewModel.clearAction.actionLabel : ""
                    onClicked: page.viewModel.clearAction.triggerCommand.execute()
                }
            }
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: body.implicitHeight + 30 + 30
            ScrollMemory.enabled: true
            B.ScrollBar.vertical: B.ScrollBar { policy: B.ScrollBar.AsNeeded }

            ColumnLayout {
                x: 34
                y: 30
                width: Math.max(0, scroller.width - 34 - 46)

                PageColumn {
                    id: body
                    wide: true
                    spacing: 18

                    StyledText { classes: "muted"; text: "Every warning and block you were shown." }
                    Card {
                        visible: page.viewModel !== null && page.viewModel.isEmpty
                        Layout.fillWidth: true
                        StyledText { classes: "muted"; text: "Nothing yet. Warnings and blocks will show up here." }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 26
                        Repeater {
                            model: page.viewModel ? page.viewModel.days : null
                            delegate: ColumnLayout {
                                id: day
                                required property string header
                                required property var rows
                                Layout.fillWidth: true
                                spacing: 12
                                StyledText { classes: "h2"; text: day.header }
                                Card {
                                    Layout.fillWidth: true
                                    padding: 14
                                    ColumnLayout {
                                        width: parent.width
                                        spacing: 10
                                        Repeater {
                                            model: day.rows
                                            delegate: RowLayout {
                                                required property var modelData
                                                Layout.fillWidth: true
                                                spacing: 12
                                                StyledText {
                                                    classes: "faint"
                                                    Layout.preferredWidth: 56
                                                    Layout.alignment: Qt.AlignTop
                                                    NumberText.figure: modelData.time
                                                }
                                                StyledText {
                                                    Layout.preferredWidth: 120
                                                    Layout.alignment: Qt.AlignTop
                                                    font.weight: Font.DemiBold
                                                    color: ResourceBrushConverter.convert(modelData.kindBrushKey)
                                                    text: modelData.kind
                                                }
                                                // Source, a blank, the separator, a blank and the message; the outside texts are
                                                // escaped, so they show as written.
                                                Text {
                                                    Layout.fillWidth: true
                                                    Layout.alignment: Qt.AlignTop
                                                    textFormat: Text.StyledText
                                                    wrapMode: Text.Wrap
                                                    font.family: Theme.bodyFont
                                                    font.pixelSize: 14
                                                    color: page.pal.Text
                                                    text: escaped(modelData.source) + " <font color=\"" + page.pal.Muted + "\">"
                                                        + escaped(modelData.separator) + " " + escaped(modelData.message) + "</font>"
                                                    function escaped(s) {
                                                        return s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                                                            .replace(/"/g, "&quot;")
                                                    }
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

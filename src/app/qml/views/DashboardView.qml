import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import Quintavel

// "Enabled settings": the dashboard's groups of tiles (alarms, rules, time limits), each with a header
// that opens its page; a tile opens its rule or page. Hidden while nothing is switched on. Names are
// plain text, cut with an ellipsis.
ColumnLayout {
    id: root

    property DashboardViewModel viewModel: null
    readonly property var pal: Style.colors(root)

    visible: viewModel !== null && viewModel.hasTiles
    spacing: 10

    StyledText { classes: "h3"; text: "Enabled settings" }

    Card {
        Layout.fillWidth: true
        ColumnLayout {
            width: parent.width
            spacing: 20

            Repeater {
                model: root.viewModel ? root.viewModel.groups : []
                delegate: ColumnLayout {
                    id: group
                    required property var modelData
                    visible: modelData.hasTiles
                    Layout.fillWidth: true
                    spacing: 10

                    B.Button {
                        id: head
                        Layout.fillWidth: true
                        padding: 0
                        hoverEnabled: true
                        background: Item {}
                        onClicked: root.viewModel.openGroupCommand.execute(group.modelData)
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        contentItem: RowLayout {
                            StyledText {
                                Layout.fillWidth: true
                                text: group.modelData.title
                                color: root.pal.Text
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                                font.letterSpacing: 0.6
                            }
                            RowLayout {
                                spacing: 4
                                StyledText {
                                    text: group.modelData.action
                                    color: root.pal.AccentInk
                                    font.pixelSize: 12
                                    font.weight: Font.Medium
                                    font.underline: head.hovered
                                }
                                IconPath {
                                    icon: "IconChevronRight"
                                    width: 14
                                    height: 14
                                    color: root.pal.AccentInk
                                }
                            }
                        }
                    }

                    Grid {
                        id: tileGrid
                        Layout.fillWidth: true
                        columns: 2
                        columnSpacing: 10

                        Repeater {
                            model: group.modelData.tiles
                            delegate: B.Button {
                                id: tileButton
                                required property var item
                                // Tiles sit 10 apart: the grid's column spacing, and 10 below each tile.
                                width: (tileGrid.width - 10) / 2
                                padding: 16
                                hoverEnabled: true
                                onClicked: root.viewModel.openTileCommand.execute(item)
                                HoverHandler { cursorShape: Qt.PointingHandCursor }
                                bottomInset: 10
                                bottomPadding: 26
                                background: Rectangle {
                                    radius: 14
                                    color: tileButton.hovered || tileButton.down ? root.pal.AccentWash : root.pal.Surface2
                                }
                                contentItem: ColumnLayout {
                                    spacing: 8
                                    RowLayout {
                                        spacing: 0
                                        Rectangle {
                                            implicitWidth: 36
                                            implicitHeight: 36
                                            radius: 11
                                            color: root.pal.AccentSoft
                                            IconPath {
                                                anchors.centerIn: parent
                                                width: 19
                                                height: 19
                                                color: root.pal.AccentInk
                                                icon: tileButton.item.isAlarm ? "IconAlarm" : tileButton.item.isDailyLimit ? "IconTarget"
                                                    : tileButton.item.isSessionLimit ? "IconClock" : "IconList"
                                            }
                                        }
                                        StyledText {
                                            classes: "h2"
                                            Layout.fillWidth: true
                                            Layout.leftMargin: 10
                                            elide: Text.ElideRight
                                            text: tileButton.item.name
                                        }
                                    }
                                    StyledText {
                                        visible: tileButton.item.hasCountdown
                                        Layout.fillWidth: true
                                        classes: "small"
                                        color: tileButton.item.countdownOver ? root.pal.Danger : root.pal.AccentInk
                                        elide: Text.ElideRight
                                        NumberText.liftEvent: true
                                        NumberText.highlight: tileButton.item.countdown
                                    }
                                    RowLayout {
                                        visible: tileButton.item.hasFirstLine
                                        StyledText { classes: "small"; Layout.fillWidth: true; elide: Text.ElideRight; color: root.pal.Text; font.weight: Font.Medium; text: tileButton.item.firstLabel }
                                        StyledText { Layout.leftMargin: 12; color: root.pal.AccentInk; font.weight: Font.DemiBold; font.pixelSize: 14; NumberText.figure: tileButton.item.firstValue }
                                    }
                                    RowLayout {
                                        visible: tileButton.item.hasSecondLine
                                        StyledText { classes: "small"; Layout.fillWidth: true; elide: Text.ElideRight; color: root.pal.Text; font.weight: Font.Medium; text: tileButton.item.secondLabel }
                                        StyledText { Layout.leftMargin: 12; color: root.pal.AccentInk; font.weight: Font.DemiBold; font.pixelSize: 14; NumberText.figure: tileButton.item.secondValue }
                                    }
                                    StyledText {
                                        classes: "faint"
                                        visible: tileButton.item.hasNote
                                        Layout.fillWidth: true
                                        elide: Text.ElideRight
                                        text: tileButton.item.note
                                    }
                                    ColumnLayout {
                                        visible: tileButton.item.hasBars
                                        Layout.fillWidth: true
                                        spacing: 6
                                        Repeater {
                                            model: tileButton.item.bars
                                            delegate: ColumnLayout {
                                                required property var modelData
                                                Layout.fillWidth: true
                                                spacing: 4
                                                StyledText {
                                                    classes: "small"
                                                    visible: modelData.hasCaption
                                                    Layout.fillWidth: true
                                                    elide: Text.ElideRight
                                                    color: root.pal.Text
                                                    font.weight: Font.Medium
                                                    text: modelData.caption
                                                }
                                                StyledProgressBar {
                                                    Layout.fillWidth: true
                                                    Layout.minimumWidth: 0
                                                    from: 0
                                                    to: modelData.max
                                                    value: modelData.value
                                                    over: modelData.over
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

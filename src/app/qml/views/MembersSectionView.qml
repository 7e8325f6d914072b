import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import Quintavel

// The member list of a rule (or of the exclusions): the add card with the kind, the pattern box and
// today's suggestions, then the sites and the apps, each row with today's use and its remove button.
// Patterns and names are the user's own text and show as plain text.
ColumnLayout {
    id: root
    objectName: "Root"

    required property MembersSectionViewModel viewModel
    readonly property var pal: Style.colors(root)

    spacing: 14

    SettingCard {
        Layout.fillWidth: true
        icon: "IconPlus"
        title: "Add more"
        guidance: "Add a site, app, or one from today."

        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 14
            Layout.bottomMargin: 4
            spacing: 14

            RowLayout {
                Layout.fillWidth: true
                spacing: 0
                StyledComboBox {
                    objectName: "KindSelector"
                    Layout.preferredWidth: 200
                    Layout.alignment: Qt.AlignVCenter
                    model: root.viewModel.kindLabels
                    currentIndex: root.viewModel.selectedKindIndex
                    onActivated: index => root.viewModel.selectedKindIndex = index
                }
                StyledTextField {
                    objectName: "PatternBox"
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    Layout.alignment: Qt.AlignVCenter
                    placeholderText: root.viewModel.patternWatermark
                    text: root.viewModel.patternText
                    onTextEdited: root.viewModel.patternText = text
                    SubmitOnEnter.command: root.viewModel.addCustomCommand
                }
                StyledButton {
                    objectName: "AddMember"
                    classes: "primary"
                    text: "Add"
                    Layout.alignment: Qt.AlignVCenter
                    onClicked: root.viewModel.addCustomCommand.execute()
                }
            }

            StyledText {
                objectName: "PatternError"
                classes: "muted danger"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                visible: root.viewModel.hasPatternError
                text: root.viewModel.patternError
            }

            GridLayout {
                objectName: "UsedToday"
                Layout.fillWidth: true
                visible: root.viewModel.hasUsedToday
                columns: 2
                columnSpacing: 0
                rowSpacing: 0
                StyledText {
                    classes: "label"
                    text: "USED TODAY"
                    Layout.preferredWidth: 180 - 12
                    Layout.topMargin: 6
                    Layout.rightMargin: 12
                    Layout.alignment: Qt.AlignTop
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 0
                    Repeater {
                        model: root.viewModel.usedToday
                        delegate: Item {
                            required property MemberSuggestionViewModel item
                            implicitWidth: chip.implicitWidth + 8
                            implicitHeight: chip.implicitHeight + 8
                            StyledButton {
                                id: chip
                                objectName: "Chip"
                                classes: "chip"
                                text: parent.item.chip
                                onClicked: root.viewModel.addSuggestionCommand.execute(parent.item)
                            }
                        }
                    }
                }
            }
        }
    }

    Card {
        objectName: "MemberCard"
        Layout.fillWidth: true
        leftPadding: 20
        rightPadding: 20
        topPadding: 16
        bottomPadding: 16

        ColumnLayout {
            width: parent.width
            spacing: 6

            StyledText {
                objectName: "EmptyNote"
                classes: "muted"
                visible: root.viewModel.isEmpty
                text: "Nothing yet. Add a site or app above."
            }
            StyledText {
                objectName: "SitesCaption"
                classes: "label"
                visible: root.viewModel.hasSites
                text: "WEBSITES"
                Layout.topMargin: 6
                Layout.bottomMargin: 2
            }
            ColumnLayout {
                objectName: "Sites"
                Layout.fillWidth: true
                visible: root.viewModel.hasSites
                spacing: 6
                Repeater {
                    model: root.viewModel.sites
                    delegate: MemberRow {}
                }
            }
            RuleLine {
                objectName: "Divider"
                Layout.fillWidth: true
                Layout.topMargin: 10
                Layout.bottomMargin: 10
                visible: root.viewModel.hasBoth
            }
            StyledText {
                objectName: "AppsCaption"
                classes: "label"
                visible: root.viewModel.hasApps
                text: "APPS"
                Layout.topMargin: 6
                Layout.bottomMargin: 2
            }
            ColumnLayout {
                objectName: "Apps"
                Layout.fillWidth: true
                visible: root.viewModel.hasApps
                spacing: 6
                Repeater {
                    model: root.viewModel.apps
                    delegate: MemberRow {}
                }
            }
        }
    }

    component MemberRow: Rectangle {
        id: memberRow

        required property MemberRowViewModel item

        objectName: "MemberRow"
        Layout.fillWidth: true
        implicitHeight: rowLayout.implicitHeight + 4 + 4
        radius: 8
        color: root.pal.Surface2

        RowLayout {
            id: rowLayout
            x: 14
            y: 4
            width: parent.width - 14 - 4
            spacing: 0

            ColumnLayout {
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.alignment: Qt.AlignVCenter
                spacing: 0
                StyledText {
                    objectName: "MemberTitle"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    text: memberRow.item.title
                }
                StyledText {
                    classes: "faint"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    visible: memberRow.item.hasSub
                    NumberText.sentence: memberRow.item.sub
                }
            }
            StyledText {
                objectName: "UsageLabel"
                classes: "faint"
                Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
                Layout.rightMargin: 14
                visible: memberRow.item.hasUsage
                NumberText.sentence: memberRow.item.usageLabel
                B.ToolTip.visible: usageHover.hovered
                B.ToolTip.text: "Today"
                HoverHandler { id: usageHover }
            }
            LockBadge {
                Layout.alignment: Qt.AlignVCenter
                Layout.rightMargin: 6
                visible: !memberRow.item.canRemove
            }
            StyledButton {
                objectName: "RemoveMember"
                classes: "trash"
                Layout.alignment: Qt.AlignVCenter
                enabled: memberRow.item.canRemove
                onClicked: root.viewModel.removeCommand.execute(memberRow.item)
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import Quintavel

// "Apps and websites": the list of rules, or the rule editor in its place. Clicking a row opens its
// rule; the switch and the bin button do not. A press anywhere disarms every other row's bin button.
// Rule names and member summaries are the user's own text and show as plain text.
Item {
    id: page

    property RulesPageViewModel viewModel: null
    readonly property var pal: Style.colors(page)

    function disarmAllBut(row) {
        if (!page.viewModel)
            return
        for (let i = 0; i < list.count; ++i) {
            const item = list.itemAt(i)
            if (item && item.row !== row)
                item.row.deleteAction.isArmed = false
        }
    }

    // Sees every press first (it accepts none), so that a press elsewhere disarms the bin buttons
    // before the pressed control reacts.
    MouseArea {
        anchors.fill: parent
        z: 1000
        acceptedButtons: Qt.AllButtons
        propagateComposedEvents: true
        onPressed: mouse => {
            const hit = page.trashAt(mouse.x, mouse.y)
            page.disarmAllBut(hit)
            mouse.accepted = false
        }
    }

    // The row whose bin button is under the point, or null.
    function trashAt(x, y) {
        for (let i = 0; i < list.count; ++i) {
            const item = list.itemAt(i)
            if (!item)
                continue
            const p = item.trash.mapFromItem(page, x, y)
            if (item.trash.contains(p))
                return item.row
        }
        return null
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: page.viewModel !== null && !page.viewModel.isEditing

        PageHead {
            Layout.fillWidth: true
            StyledText { classes: "h1 pagecol"; anchors.verticalCenter: parent.verticalCenter; text: "Apps and websites" }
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
                    spacing: 18

                    Loader {
                        Layout.fillWidth: true
                        active: page.viewModel !== null
                        visible: active && page.viewModel.lockBanner.isActive
                        sourceComponent: LockBannerView { viewModel: page.viewModel.lockBanner }
                    }

                    IntroRow {
                        Layout.fillWidth: true
                        text: "Block or warn on chosen apps and sites."
                        root: FlowStep {
                            text: "Pick apps & sites"
                            icon: "IconList"
                            FlowStep {
                                text: "Warn on overuse"; icon: "IconBell"; tone: 1
                                FlowStep { text: "Nudge"; tone: 1 }
                                FlowStep { text: "Full-screen warning"; tone: 1 }
                            }
                            FlowStep { text: "Block when time's up"; icon: "IconBan"; tone: 2 }
                        }
                    }

                    Card {
                        objectName: "EmptyCard"
                        visible: page.viewModel !== null && page.viewModel.isEmpty
                        Layout.fillWidth: true
                        StyledText { classes: "muted"; text: "No rules yet." }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        Repeater {
                            id: list
                            objectName: "List"
                            model: page.viewModel ? page.viewModel.groups : null
                            delegate: RuleRow {}
                        }
                    }

                    StyledButton {
                        objectName: "AddRule"
                        classes: "primary"
                        Layout.alignment: Qt.AlignLeft
                        text: "+ Add rule"
                        onClicked: page.viewModel.addRuleCommand.execute()
                    }
                }
            }
        }
    }

    PageTemplateHost {
        anchors.fill: parent
        visible: page.viewModel !== null && page.viewModel.isEditing
        content: page.viewModel ? page.viewModel.editor : null
    }

    component RuleRow: Card {
        id: rowCard

        required property GuardGroupRowViewModel item
        readonly property GuardGroupRowViewModel row: item
        readonly property alias trash: trashButton

        Layout.fillWidth: true
        leftPadding: 18
        rightPadding: 18
        topPadding: 14
        bottomPadding: 14
        background: Rectangle {
            radius: 10
            color: rowHover.hovered ? page.pal.Surface2 : page.pal.Surface
            border.color: page.pal.Line
        }

        HoverHandler { id: rowHover; cursorShape: Qt.PointingHandCursor }
        // Opens the rule on a left click anywhere but on the switch and the bin button, which take
        // their own clicks.
        TapHandler {
            acceptedButtons: Qt.LeftButton
            onTapped: eventPoint => {
                const p = eventPoint.position
                for (const control of [enabledSwitch, trashButton]) {
                    if (control.contains(control.mapFromItem(rowCard, p.x, p.y)))
                        return
                }
                page.viewModel.editRuleCommand.execute(rowCard.row)
            }
        }

        RowLayout {
            width: parent.width
            spacing: 0

            Rectangle {
                Layout.alignment: Qt.AlignVCenter
                Layout.rightMargin: 14
                width: 12
                height: 12
                radius: 6
                color: HexBrushConverter.convert(rowCard.row.dotColor)
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                opacity: rowCard.row.rowOpacity
                spacing: 0

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 3
                    StyledText {
                        objectName: "RuleName"
                        classes: "h2"
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                        text: rowCard.row.name
                    }
                    StyledText {
                        classes: "faint"
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                        NumberText.sentence: rowCard.row.membersSummary
                    }
                }
                Rectangle {
                    Layout.fillHeight: true
                    Layout.leftMargin: 18
                    Layout.rightMargin: 18
                    Layout.topMargin: 2
                    Layout.bottomMargin: 2
                    width: 1
                    color: page.pal.Line
                }
                ColumnLayout {
                    Layout.preferredWidth: 250
                    Layout.maximumWidth: 250
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 8

                    ColumnLayout {
                        Layout.fillWidth: true
                        visible: rowCard.row.hasToday
                        spacing: 4
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            StyledText {
                                classes: "small" + (rowCard.row.today.isUnderTarget ? " accent" : "")
                                    + (rowCard.row.today.barOver ? " danger" : "")
                                NumberText.highlight: rowCard.row.today.used
                            }
                            StyledText {
                                classes: "small muted"
                                Layout.fillWidth: true
                                elide: Text.ElideRight
                                visible: rowCard.row.today.hasListReference
                                NumberText.sentence: rowCard.row.today.listReference
                            }
                            StyledText {
                                classes: "small"
                                visible: rowCard.row.today.isBlocked
                                font.weight: 600
                                color: page.pal.Danger
                                text: "Blocked now"
                            }
                        }
                        StyledProgressBar {
                            Layout.fillWidth: true
                            Layout.minimumWidth: 0
                            implicitHeight: 6
                            visible: rowCard.row.today.hasBar
                            from: 0
                            to: rowCard.row.today.barMax
                            value: rowCard.row.today.barValue
                            over: rowCard.row.today.barOver
                        }
                    }
                    StyledText {
                        classes: "small faint"
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                        NumberText.liftEvent: true
                        NumberText.sentence: rowCard.row.effectLine
                    }
                }
            }

            RowLayout {
                Layout.alignment: Qt.AlignVCenter
                Layout.leftMargin: 16
                spacing: 8
                LockBadge { visible: !rowCard.row.canToggleEnabled }
                OnOffSwitch {
                    id: enabledSwitch
                    objectName: "EnabledSwitch"
                    enabled: rowCard.row.canToggleEnabled
                    checked: rowCard.row.enabled
                    onToggled: {
                        rowCard.row.enabled = checked
                        checked = Qt.binding(() => rowCard.row.enabled)
                    }
                }
            }
            Rectangle {
                Layout.fillHeight: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                width: 1
                color: page.pal.Line
            }
            RowLayout {
                Layout.alignment: Qt.AlignVCenter
                spacing: 8
                LockBadge { visible: !rowCard.row.canDelete }
                StyledButton {
                    id: trashButton
                    objectName: "DeleteRule"
                    Layout.alignment: Qt.AlignVCenter
                    classes: rowCard.row.deleteAction.isArmed ? "trash armed" : "trash"
                    enabled: rowCard.row.canDelete
                    B.ToolTip.text: rowCard.row.deleteAction.actionLabel
                    onClicked: rowCard.row.deleteAction.triggerCommand.execute()
                    onActiveFocusChanged: if (!activeFocus) rowCard.row.deleteAction.isArmed = false
                }
            }
        }
    }
}

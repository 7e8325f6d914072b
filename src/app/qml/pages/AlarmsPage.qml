import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import Quintavel

// "Alarms": one card per alarm. The header of a card shows the alarm at a glance (time, title,
// summary, countdown, switch and bin button) and opens the card; the open card edits the message,
// the repeat days and whether the alarm warns or blocks. Messages are the user's own text and show as
// plain text.
Item {
    id: page

    property AlarmsPageViewModel viewModel: null
    readonly property var pal: Style.colors(page)

    Component.onCompleted: SavedIndicator.wire(page, savedTick)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageHead {
            Layout.fillWidth: true
            RowLayout {
                width: parent.width
                spacing: 10
                StyledText { classes: "h1"; Layout.fillWidth: true; Layout.alignment: Qt.AlignVCenter; text: "Alarms" }
                StyledText {
                    objectName: "Status"
                    classes: "muted"
                    Layout.alignment: Qt.AlignVCenter
                    visible: text !== ""
                    NumberText.sentence: page.viewModel ? page.viewModel.status : ""
                }
                SavedTick {
                    id: savedTick
                    objectName: "SavedTick"
                    Layout.alignment: Qt.AlignVCenter
                }
                StyledButton {
                    objectName: "AddAlarm"
                    classes: "primary"
                    Layout.alignment: Qt.AlignVCenter
                    text: "+ Add alarm"
                    onClicked: page.viewModel.addAlarmCommand.execute()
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
                    spacing: 18

                    LockBannerView {
                        Layout.fillWidth: true
                        viewModel: page.viewModel.lockBanner
                    }

                    IntroRow {
                        Layout.fillWidth: true
                        text: "Get nudged or blocked at a set time."
                        root: FlowStep {
                            text: "Set a time"
                            icon: "IconClock"
                            FlowStep {
                                text: "Time comes"; icon: "IconBell"
                                FlowStep { text: "Nudge"; tone: 1 }
                                FlowStep { text: "Full-screen warning"; tone: 1 }
                                FlowStep { text: "Block until end time"; icon: "IconBan"; tone: 2 }
                            }
                        }
                    }

                    Card {
                        objectName: "EmptyCard"
                        visible: page.viewModel !== null && page.viewModel.isEmpty
                        Layout.fillWidth: true
                        StyledText { classes: "muted"; text: "No alarms yet." }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        Repeater {
                            id: list
                            objectName: "List"
                            model: page.viewModel ? page.viewModel.alarms : null
                            delegate: AlarmCard {}
                        }
                    }
                }
            }
        }
    }

    component AlarmCard: Rectangle {
        id: card

        required property AlarmRowViewModel item
        readonly property AlarmRowViewModel row: item

        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight
        radius: 14
        color: page.pal.Surface

        ColumnLayout {
            id: cardColumn
            width: parent.width
            spacing: 0

            // The header opens and closes the card; it does not light up under the pointer.
            Item {
                objectName: "AlarmHead"
                Layout.fillWidth: true
                implicitHeight: head.implicitHeight + 14 + 14

                HoverHandler { cursorShape: Qt.PointingHandCursor }
                TapHandler {
                    acceptedButtons: Qt.LeftButton
                    onTapped: eventPoint => {
                        const p = eventPoint.position
                        for (const control of [enabledSwitch, trashButton]) {
                            if (control.contains(control.mapFromItem(card, p.x, p.y)))
                                return
                        }
                        card.row.toggleExpandedCommand.execute()
                    }
                }

                RowLayout {
                    id: head
                    x: 18
                    y: 14
                    width: parent.width - 18 - 18
                    spacing: 0

                    StyledText {
                        objectName: "Time"
                        classes: "h3"
                        Layout.preferredWidth: 120
                        Layout.alignment: Qt.AlignTop
                        NumberText.figure: card.row.timeText
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.minimumWidth: 0
                        Layout.alignment: Qt.AlignTop
                        Layout.rightMargin: 16
                        spacing: 3
                        StyledText {
                            objectName: "Title"
                            classes: "h2"
                            Layout.fillWidth: true
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: card.row.title
                        }
                        StyledText {
                            objectName: "Summary"
                            classes: "faint"
                            Layout.fillWidth: true
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: card.row.summary
                        }
                    }
                    Rectangle {
                        Layout.fillHeight: true
                        Layout.rightMargin: 18
                        Layout.topMargin: 2
                        Layout.bottomMargin: 2
                        width: 1
                        color: page.pal.Line
                        visible: card.row.hasCountdown
                    }
                    // Keeps its width while there is no countdown, so the switches stay in line.
                    Item {
                        Layout.preferredWidth: 250
                        Layout.maximumWidth: 250
                        Layout.fillHeight: true
                        ColumnLayout {
                            objectName: "Countdown"
                            visible: card.row.hasCountdown
                            width: parent.width
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            StyledText {
                                objectName: "CountdownText"
                                classes: card.row.barOver ? "small danger" : "small accent"
                                Layout.fillWidth: true
                                elide: Text.ElideRight
                                NumberText.liftEvent: true
                                NumberText.highlight: card.row.countdownText
                            }
                            StyledProgressBar {
                                Layout.fillWidth: true
                                Layout.minimumWidth: 0
                                implicitHeight: 6
                                from: 0
                                to: card.row.barMax
                                value: card.row.barValue
                                over: card.row.barOver
                            }
                        }
                    }
                    RowLayout {
                        Layout.alignment: Qt.AlignVCenter
                        Layout.leftMargin: 16
                        spacing: 8
                        LockBadge { visible: !card.row.canToggleEnabled }
                        OnOffSwitch {
                            id: enabledSwitch
                            objectName: "EnabledSwitch"
                            enabled: card.row.canToggleEnabled
                            checked: card.row.enabled
                            onToggled: {
                                card.row.enabled = checked
                                checked = Qt.binding(() => card.row.enabled)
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
                        LockBadge { visible: !card.row.canDelete }
                        StyledButton {
                            id: trashButton
                            objectName: "DeleteAlarm"
                            classes: card.row.remove.isArmed ? "trash armed" : "trash"
                            enabled: card.row.canDelete
                            B.ToolTip.visible: hovered
                            B.ToolTip.text: card.row.remove.actionLabel
                            onClicked: card.row.remove.triggerCommand.execute()
                            onActiveFocusChanged: if (!activeFocus) card.row.remove.isArmed = false
                        }
                    }
                }
            }

            ColumnLayout {
                objectName: "AlarmBody"
                visible: card.row.isExpanded
                Layout.fillWidth: true
                Layout.leftMargin: 18
                Layout.topMargin: 18
                Layout.rightMargin: 18
                Layout.bottomMargin: 14
                spacing: 14

                SettingCard {
                    Layout.fillWidth: true
                    icon: "IconMessage"
                    title: "Message"
                    guidance: "Shown when the alarm rings."
                    headerControl: StyledTextField {
                        objectName: "Message"
                        width: 400
                        implicitWidth: 400
                        maximumLength: 60
                        placeholderText: "e.g. Time to sleep"
                        text: card.row.message
                        // Stored once per edit, when the box loses the focus.
                        onEditingFinished: card.row.message = text
                    }
                }

                SettingCard {
                    Layout.fillWidth: true
                    icon: "IconList"
                    title: "Repeat"
                    guidance: "Ring on the ticked days. Off: ring once."
                    bodyVisible: card.row.repeat
                    headerControl: RowLayout {
                        spacing: 8
                        LockBadge { visible: !card.row.canToggleRepeat }
                        OnOffSwitch {
                            objectName: "RepeatSwitch"
                            enabled: card.row.canToggleRepeat
                            checked: card.row.repeat
                            onToggled: {
                                card.row.repeat = checked
                                checked = Qt.binding(() => card.row.repeat)
                            }
                        }
                    }
                    RowLayout {
                        Layout.alignment: Qt.AlignRight
                        Layout.topMargin: 10
                        Layout.bottomMargin: 4
                        spacing: 18
                        Repeater {
                            model: card.row.days
                            delegate: DayTick {}
                        }
                    }
                }

                SettingCard {
                    Layout.fillWidth: true
                    icon: "IconBell"
                    title: "When it rings"
                    headerControl: RowLayout {
                        spacing: 18
                        LockBadge {
                            Layout.alignment: Qt.AlignVCenter
                            visible: !card.row.canPickWarning
                        }
                        OptionButton {
                            objectName: "WarningChoice"
                            text: "Warning"
                            enabled: card.row.canPickWarning
                            value: card.row.isWarning
                            onPicked: card.row.isWarning = true
                        }
                        OptionButton {
                            objectName: "RestrictChoice"
                            text: "Restrict"
                            value: card.row.isRestrict
                            onPicked: card.row.isRestrict = true
                        }
                    }
                }

                WarnSectionView {
                    objectName: "WarnSection"
                    Layout.fillWidth: true
                    visible: card.row.isWarning
                    viewModel: card.row.warn
                }
                RestrictSectionView {
                    objectName: "RestrictSection"
                    Layout.fillWidth: true
                    visible: card.row.isRestrict
                    viewModel: card.row.restrict
                }
            }
        }
    }

    // One weekday tick: a small box with a check mark, and the day's name.
    component DayTick: B.AbstractButton {
        id: tick

        required property AlarmDayViewModel item

        objectName: "Day" + item.label
        checkable: true
        checked: item.isChecked
        enabled: item.canToggle
        opacity: enabled ? 1 : 0.5
        onToggled: {
            item.isChecked = checked
            checked = Qt.binding(() => tick.item.isChecked)
        }
        HoverHandler { cursorShape: tick.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
        implicitWidth: tickRow.implicitWidth
        implicitHeight: tickRow.implicitHeight
        background: null
        contentItem: Row {
            id: tickRow
            spacing: 6
            Rectangle {
                objectName: "Box"
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                radius: 3
                border.width: 1.5
                border.color: tick.checked ? page.pal.Accent : tick.hovered ? page.pal.Text : page.pal.Muted
                color: tick.checked ? page.pal.Accent : "transparent"
                Canvas {
                    objectName: "Tick"
                    anchors.centerIn: parent
                    width: 11
                    height: 11
                    visible: tick.checked
                    property color ink: page.pal.AccentText
                    onInkChanged: requestPaint()
                    onPaint: {
                        const ctx = getContext("2d")
                        ctx.reset()
                        ctx.strokeStyle = ink
                        ctx.lineWidth = 1.5
                        ctx.lineCap = "round"
                        ctx.lineJoin = "round"
                        ctx.beginPath()
                        ctx.moveTo(2.5, 5.75)
                        ctx.lineTo(4.75, 8)
                        ctx.lineTo(8.5, 3.25)
                        ctx.stroke()
                    }
                }
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                text: tick.item.label
            }
        }
    }
}

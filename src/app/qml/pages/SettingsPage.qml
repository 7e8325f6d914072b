import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import Quintavel

// "General": start at sign-in, today's pause, the settings lock, the emergency bypass, the away
// threshold and the data folder, each saved as it changes; the lock banner above them and the version
// line below. While the settings are locked, a padlock marks every control the lock holds.
Item {
    id: page

    property SettingsPageViewModel viewModel: null
    readonly property var pal: Style.colors(page)
    readonly property string pageTypeName: "SettingsPage"
    // Read once per build of the page.
    readonly property string versionText: viewModel ? viewModel.versionText : ""

    Component.onCompleted: SavedIndicator.wire(page, savedTick)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageHead {
            Layout.fillWidth: true
            RowLayout {
                width: parent.width
                StyledText {
                    classes: "h1"
                    text: "General"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                }
                RowLayout {
                    spacing: 10
                    Layout.alignment: Qt.AlignVCenter
                    StyledText {
                        objectName: "Status"
                        classes: "muted"
                        NumberText.sentence: page.viewModel ? page.viewModel.status : ""
                        Layout.alignment: Qt.AlignVCenter
                    }
                    SavedTick {
                        id: savedTick
                        objectName: "SavedTick"
                        Layout.alignment: Qt.AlignVCenter
                    }
                    StyledButton {
                        objectName: "Donate"
                        classes: "primary"
                        text: "Support Development"
                        font.weight: 600
                        Layout.alignment: Qt.AlignVCenter
                        onClicked: page.viewModel.donateCommand.execute()
                    }
                }
            }
        }

        Flickable {
            id: scroller
            objectName: "Scroller"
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
                    spacing: 14

                    LockBannerView {
                        viewModel: page.viewModel.lockBanner
                        Layout.fillWidth: true
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 14

                        SettingCard {
                            objectName: "StartCard"
                            Layout.fillWidth: true
                            icon: "IconPower"
                            title: page.viewModel.autostartTitle
                            guidance: "Runs in the tray from sign-in."
                            headerControl: LockedSwitch {
                                objectName: "StartSwitch"
                                value: page.viewModel.startWithWindows
                                allowed: page.viewModel.canToggleAutostart
                                onToggledTo: on => page.viewModel.startWithWindows = on
                            }
                        }

                        SettingCard {
                            objectName: "PauseCard"
                            Layout.fillWidth: true
                            icon: "IconHourglass"
                            title: "Pause"
                            guidance: "Stop every rule for a while. Once a day."

                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 10
                                NumberRow {
                                    objectName: "PauseLengthRow"
                                    label: "Pause length (min)"
                                    bounds: page.viewModel.pauseLengthBounds
                                    value: page.viewModel.pauseLengthMinutes
                                    onEdited: v => page.viewModel.pauseLengthMinutes = v
                                }
                                StyledText {
                                    objectName: "PauseStatus"
                                    classes: "small muted"
                                    text: page.viewModel.pauseStatus
                                    visible: page.viewModel.hasPauseStatus
                                }
                                StyledButton {
                                    objectName: "PauseButton"
                                    classes: "soft"
                                    Layout.alignment: Qt.AlignLeft
                                    text: page.viewModel.pauseButtonText
                                    enabled: page.viewModel.canPause
                                    onClicked: page.viewModel.pauseCommand.execute()
                                }
                            }
                        }

                        SettingCard {
                            objectName: "LockCard"
                            Layout.fillWidth: true
                            icon: "IconLock"
                            title: "Settings lock"
                            guidance: "Lock settings so they only get stricter."
                            headerControl: LockedSwitch {
                                objectName: "LockSwitch"
                                value: page.viewModel.settingsLocked
                                allowed: page.viewModel.canToggleSettingsLock
                                onToggledTo: on => page.viewModel.settingsLocked = on
                            }
                        }

                        SettingCard {
                            objectName: "EmergencyCard"
                            Layout.fillWidth: true
                            icon: "IconShield"
                            title: "Emergency bypass"
                            guidance: "Shake the mouse to escape a block."
                            bodyVisible: page.viewModel.emergencyBypassEnabled
                            headerControl: LockedSwitch {
                                objectName: "EmergencySwitch"
                                value: page.viewModel.emergencyBypassEnabled
                                allowed: page.viewModel.canToggleEmergency
                                onToggledTo: on => page.viewModel.emergencyBypassEnabled = on
                            }

                            NumberRow {
                                objectName: "UsesRow"
                                tall: true
                                label: "Uses per day"
                                plainLabel: true
                                remainingText: page.viewModel.emergencyRemainingText
                                bounds: page.viewModel.emergencyUsesBounds
                                value: page.viewModel.emergencyBypassUses
                                onEdited: v => page.viewModel.emergencyBypassUses = v
                            }
                        }

                        SettingCard {
                            objectName: "AwayCard"
                            Layout.fillWidth: true
                            icon: "IconDoor"
                            title: "When you step away"
                            guidance: "No input counts as away, not screen time."

                            NumberRow {
                                objectName: "AwayRow"
                                label: "Away after (min)"
                                bounds: page.viewModel.idleBounds
                                value: page.viewModel.idleThresholdMinutes
                                onEdited: v => page.viewModel.idleThresholdMinutes = v
                            }
                        }

                        SettingCard {
                            objectName: "DataCard"
                            Layout.fillWidth: true
                            icon: "IconFolder"
                            title: "Your data"
                            guidance: "Everything stays on this PC. Nothing uploaded."

                            ColumnLayout {
                                Layout.fillWidth: true
                                Layout.topMargin: 14
                                Layout.bottomMargin: 4
                                spacing: 10

                                StyledText {
                                    id: pathText
                                    objectName: "DataPath"
                                    classes: "faint"
                                    Layout.fillWidth: true
                                    // Its width comes from the card alone, not from the path's length.
                                    Layout.preferredWidth: 0
                                    text: page.trimPath(page.viewModel.currentDir, pathText.width, pathMetrics)
                                    B.ToolTip.visible: pathHover.hovered
                                    B.ToolTip.text: page.viewModel.currentDir
                                    HoverHandler { id: pathHover }
                                    FontMetrics { id: pathMetrics; font: pathText.font }
                                }
                                StyledButton {
                                    objectName: "OpenDataFolder"
                                    classes: "soft"
                                    Layout.alignment: Qt.AlignLeft
                                    text: "Open data folder"
                                    onClicked: page.viewModel.openDataFolderCommand.execute()
                                }
                                StyledButton {
                                    objectName: "UseDefaultFolder"
                                    classes: "soft"
                                    Layout.alignment: Qt.AlignLeft
                                    text: "Use default folder"
                                    visible: page.viewModel.isPortable
                                    onClicked: page.viewModel.moveToDefaultCommand.execute()
                                }
                                ColumnLayout {
                                    spacing: 6
                                    visible: !page.viewModel.isPortable
                                    StyledButton {
                                        objectName: "MakePortable"
                                        classes: "soft"
                                        Layout.alignment: Qt.AlignLeft
                                        text: "Make portable"
                                        onClicked: page.viewModel.moveToAppFolderCommand.execute()
                                    }
                                    StyledText {
                                        classes: "muted"
                                        text: "Keeps app and data together. Needs admin permission."
                                    }
                                }
                                StyledText {
                                    objectName: "DataStatus"
                                    classes: "muted"
                                    Layout.fillWidth: true
                                    wrapMode: Text.Wrap
                                    text: page.viewModel.dataStatus
                                    visible: text !== ""
                                }
                            }
                        }
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 18
                        RowLayout {
                            spacing: 14
                            Layout.fillWidth: true
                        }
                        StyledText {
                            objectName: "Version"
                            classes: "faint"
                            text: page.versionText
                            Layout.alignment: Qt.AlignVCenter
                        }
                    }
                }
            }
        }
    }

    // The path as it fits the width: the first 8 characters, an ellipsis, then as much of the end as
    // fits; the whole path when it fits.
    function trimPath(path, width, metrics) {
        if (!path || width <= 0)
            return path || ""
        if (metrics.advanceWidth(path) <= width)
            return path
        const head = path.substring(0, 8) + "…"
        let lo = 0
        let hi = path.length - 8
        while (lo < hi) {
            const keep = Math.ceil((lo + hi) / 2)
            if (metrics.advanceWidth(head + path.substring(path.length - keep)) <= width)
                lo = keep
            else
                hi = keep - 1
        }
        return head + path.substring(path.length - lo)
    }

    // A header switch with its padlock, shown while the lock holds the switch.
    component LockedSwitch: RowLayout {
        id: locked
        property bool value: false
        property bool allowed: true
        signal toggledTo(bool on)
        spacing: 8
        LockBadge {
            objectName: "Badge"
            visible: !locked.allowed
            Layout.alignment: Qt.AlignVCenter
        }
        OnOffSwitch {
            objectName: "Switch"
            checked: locked.value
            enabled: locked.allowed
            Layout.alignment: Qt.AlignVCenter
            onToggled: {
                locked.toggledTo(checked)
                checked = Qt.binding(() => locked.value)
            }
        }
    }

    // A number setting: its label (with the bypasses left under it), the lock's note and the box.
    component NumberRow: SettingsRow {
        id: numberRow
        property string label: ""
        property bool plainLabel: false
        property string remainingText: ""
        property var bounds
        property real value: 0
        signal edited(real v)
        Layout.fillWidth: true

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            StyledText {
                classes: "setting"
                visible: numberRow.plainLabel
                text: numberRow.label
                Layout.fillWidth: true
            }
            StyledText {
                classes: "setting"
                visible: !numberRow.plainLabel
                NumberText.sentence: numberRow.label
                Layout.fillWidth: true
            }
            StyledText {
                objectName: "Remaining"
                classes: "small muted"
                visible: numberRow.remainingText !== ""
                NumberText.sentence: numberRow.remainingText
                Layout.fillWidth: true
            }
        }
        LockBadge {
            objectName: "Badge"
            text: numberRow.bounds ? numberRow.bounds.note : ""
            visible: numberRow.bounds ? numberRow.bounds.isCapped : false
            Layout.rightMargin: 12
            Layout.alignment: Qt.AlignVCenter
        }
        NumberBox {
            id: box
            objectName: "Box"
            Layout.alignment: Qt.AlignVCenter
            minimum: numberRow.bounds ? numberRow.bounds.minimum : 0
            maximum: numberRow.bounds ? numberRow.bounds.maximum : 0
            increment: 1
            value: numberRow.value
            onValueChanged: {
                if (value !== numberRow.value)
                    numberRow.edited(value)
                value = Qt.binding(() => numberRow.value)
            }
        }
    }
}

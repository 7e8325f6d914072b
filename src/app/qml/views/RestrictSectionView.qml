import QtQuick
import QtQuick.Layouts
import Quintavel

// The "Restrict use" card: its switch, when the block comes (after the day's minutes, or between two
// clock times), and the snooze that can put it off. Everything but the header hides while it is off.
ColumnLayout {
    id: root

    property RestrictSectionViewModel viewModel: null

    spacing: 14

    SettingCard {
        objectName: "RestrictCard"
        Layout.fillWidth: true
        icon: "IconBan"
        title: "Restrict use"
        guidance: root.viewModel ? root.viewModel.guidance : ""
        bodyVisible: root.viewModel !== null && root.viewModel.enabled
        headerControl: Row {
            spacing: 8
            visible: root.viewModel !== null && root.viewModel.hasEnabledSwitch
            LockBadge {
                objectName: "RestrictLock"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.viewModel !== null && !root.viewModel.canToggleEnabled
            }
            OnOffSwitch {
                objectName: "RestrictSwitch"
                anchors.verticalCenter: parent.verticalCenter
                checked: root.viewModel !== null && root.viewModel.enabled
                enabled: root.viewModel !== null && root.viewModel.canToggleEnabled
                onToggled: {
                    root.viewModel.enabled = checked
                    checked = Qt.binding(() => root.viewModel !== null && root.viewModel.enabled)
                }
            }
        }

        SettingsRow {
            objectName: "BlockAfterRow"
            Layout.fillWidth: true
            tall: true
            visible: root.viewModel !== null && root.viewModel.hasBlockTime
            Column {
                id: labels
                // Takes what the badge and the box leave; a long hint wraps.
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                spacing: 2
                StyledText {
                    classes: "setting"
                    NumberText.sentence: root.viewModel ? root.viewModel.blockAfterLabel : ""
                }
                StyledText {
                    width: labels.width
                    classes: "small muted"
                    wrapMode: Text.Wrap
                    text: root.viewModel ? root.viewModel.blockTimeHint : ""
                }
            }
            LockBadge {
                objectName: "BlockMinutesLock"
                Layout.rightMargin: 12
                text: root.viewModel ? root.viewModel.blockMinutesBounds.note : ""
                visible: root.viewModel !== null && root.viewModel.blockMinutesBounds.isCapped
            }
            NumberBox {
                objectName: "BlockMinutes"
                visible: root.viewModel !== null && !root.viewModel.splitHoursMinutes
                minimum: root.viewModel ? root.viewModel.blockMinutesBounds.minimum : 0
                maximum: root.viewModel ? root.viewModel.blockMinutesBounds.maximum : 0
                increment: 1
                onValueModified: root.viewModel.blockMinutes = value
                Binding on value { value: root.viewModel ? root.viewModel.blockMinutes : 0 }
            }
            Item {
                visible: root.viewModel !== null && root.viewModel.splitHoursMinutes
                implicitWidth: blockHoursMinutes.implicitWidth
                implicitHeight: blockHoursMinutes.implicitHeight
                HoursMinutesView {
                    id: blockHoursMinutes
                    viewModel: root.viewModel ? root.viewModel.blockHoursMinutes : null
                }
            }
        }
        SettingsRow {
            objectName: "BlockFromRow"
            Layout.fillWidth: true
            visible: root.viewModel !== null && root.viewModel.hasBlockAt
            StyledText { Layout.fillWidth: true; classes: "setting"; text: "Block from" }
            LockBadge {
                Layout.rightMargin: 12
                visible: root.viewModel !== null && root.viewModel.blockAt !== null && root.viewModel.blockAt.isHeldBack
            }
            ClockTimeView { viewModel: root.viewModel ? root.viewModel.blockAt : null }
        }
        SettingsRow {
            objectName: "UntilRow"
            Layout.fillWidth: true
            visible: root.viewModel !== null && root.viewModel.hasBlockUntil
            StyledText { Layout.fillWidth: true; classes: "setting"; text: "Until" }
            LockBadge {
                Layout.rightMargin: 12
                visible: root.viewModel !== null && root.viewModel.blockUntil !== null
                    && root.viewModel.blockUntil.isHeldBack
            }
            ClockTimeView { viewModel: root.viewModel ? root.viewModel.blockUntil : null }
        }
        BypassOptionsView {
            Layout.fillWidth: true
            Layout.topMargin: 8
            viewModel: root.viewModel ? root.viewModel.bypass : null
        }
    }
}

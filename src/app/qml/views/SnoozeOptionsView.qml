import QtQuick
import QtQuick.Layouts
import Quintavel

// The snooze card: the switch in the header, and while the snooze is on its length and count, each
// with the lock's note where the settings lock caps it.
ColumnLayout {
    id: root

    property SnoozeOptionsViewModel viewModel: null

    spacing: 0

    SettingCard {
        objectName: "SnoozeCard"
        Layout.fillWidth: true
        icon: "IconClock"
        title: "Snooze button"
        guidance: root.viewModel ? root.viewModel.hint : ""
        bodyVisible: root.viewModel !== null && root.viewModel.enabled
        headerControl: Row {
            spacing: 8
            LockBadge {
                objectName: "SnoozeLock"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.viewModel !== null && !root.viewModel.canToggle
            }
            OnOffSwitch {
                objectName: "SnoozeSwitch"
                anchors.verticalCenter: parent.verticalCenter
                checked: root.viewModel !== null && root.viewModel.enabled
                enabled: root.viewModel !== null && root.viewModel.canToggle
                onToggled: {
                    root.viewModel.enabled = checked
                    checked = Qt.binding(() => root.viewModel !== null && root.viewModel.enabled)
                }
            }
        }

        SettingsRow {
            Layout.fillWidth: true
            tall: true
            Column {
                id: labels
                // Takes what the badge and the box leave; a long hint wraps.
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                spacing: 2
                StyledText { classes: "setting"; NumberText.sentence: "Snooze for (min)" }
                StyledText { classes: "small muted"; NumberText.sentence: "Up to 5 min." }
            }
            LockBadge {
                objectName: "SnoozeMinutesLock"
                Layout.rightMargin: 12
                text: root.viewModel ? root.viewModel.minutesBounds.note : ""
                visible: root.viewModel !== null && root.viewModel.minutesBounds.isCapped
            }
            NumberBox {
                id: minutesBox
                objectName: "SnoozeMinutes"
                minimum: root.viewModel ? root.viewModel.minutesBounds.minimum : 0
                maximum: root.viewModel ? root.viewModel.minutesBounds.maximum : 0
                increment: 1
                onValueModified: root.viewModel.minutes = value
                Binding on value { value: root.viewModel ? root.viewModel.minutes : 0 }
            }
        }
        RuleLine { Layout.fillWidth: true }
        SettingsRow {
            Layout.fillWidth: true
            tall: true
            Column {
                id: countLabels
                // Takes what the badge and the box leave; a long hint wraps.
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                spacing: 2
                StyledText { classes: "setting"; NumberText.sentence: root.viewModel ? root.viewModel.maxLabel : "" }
                StyledText { classes: "small muted"; NumberText.sentence: "Up to 2." }
            }
            LockBadge {
                objectName: "SnoozeCountLock"
                Layout.rightMargin: 12
                text: root.viewModel ? root.viewModel.maxBounds.note : ""
                visible: root.viewModel !== null && root.viewModel.maxBounds.isCapped
            }
            NumberBox {
                objectName: "SnoozeCount"
                minimum: root.viewModel ? root.viewModel.maxBounds.minimum : 0
                maximum: root.viewModel ? root.viewModel.maxBounds.maximum : 0
                increment: 1
                onValueModified: root.viewModel.max = value
                Binding on value { value: root.viewModel ? root.viewModel.max : 0 }
            }
        }
    }
}

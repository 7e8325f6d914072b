import QtQuick
import QtQuick.Layouts
import Quintavel

// The warning card: its switch, when the first warning comes (after some use, or at a clock time),
// "Remind again" with its interval, and the warn method. Everything but the header hides while the
// warning is off.
ColumnLayout {
    id: root
    objectName: "Root"

    property WarnSectionViewModel viewModel: null

    spacing: 14

    SettingCard {
        objectName: "WarnCard"
        Layout.fillWidth: true
        icon: "IconBell"
        title: root.viewModel ? root.viewModel.title : ""
        guidance: root.viewModel ? root.viewModel.guidance : ""
        bodyVisible: root.viewModel !== null && root.viewModel.enabled
        headerControl: Row {
            spacing: 8
            visible: root.viewModel !== null && root.viewModel.hasEnabledSwitch
            LockBadge {
                objectName: "WarnLock"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.viewModel !== null && !root.viewModel.canToggleEnabled
            }
            OnOffSwitch {
                objectName: "WarnSwitch"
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
            objectName: "FirstWarnRow"
            Layout.fillWidth: true
            visible: root.viewModel !== null && root.viewModel.hasFirstWarnTime
            StyledText {
                Layout.fillWidth: true
                classes: "setting"
                NumberText.sentence: "First warning after"
            }
            LockBadge {
                objectName: "AfterLock"
                Layout.rightMargin: 12
                text: root.viewModel ? root.viewModel.afterBounds.note : ""
                visible: root.viewModel !== null && root.viewModel.afterBounds.isCapped
            }
            HoursMinutesView {
                viewModel: root.viewModel ? root.viewModel.afterHoursMinutes : null
            }
        }
        SettingsRow {
            objectName: "WarnAtRow"
            Layout.fillWidth: true
            visible: root.viewModel !== null && root.viewModel.hasWarnAt
            StyledText {
                Layout.fillWidth: true
                classes: "setting"
                text: "Warn at"
            }
            LockBadge {
                objectName: "WarnAtLock"
                Layout.rightMargin: 12
                visible: root.viewModel !== null && root.viewModel.warnAt !== null && root.viewModel.warnAt.isHeldBack
            }
            ClockTimeView {
                viewModel: root.viewModel ? root.viewModel.warnAt : null
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 14

            SettingCard {
                objectName: "RepeatCard"
                Layout.fillWidth: true
                icon: "IconClock"
                title: "Remind again"
                guidance: "While you keep going after the first warning."
                bodyVisible: root.viewModel !== null && root.viewModel.repeatOn
                headerControl: Row {
                    spacing: 8
                    LockBadge {
                        objectName: "RepeatLock"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.viewModel !== null && !root.viewModel.canToggleRepeat
                    }
                    OnOffSwitch {
                        objectName: "RepeatSwitch"
                        anchors.verticalCenter: parent.verticalCenter
                        checked: root.viewModel !== null && root.viewModel.repeatOn
                        enabled: root.viewModel !== null && root.viewModel.canToggleRepeat
                        onToggled: {
                            root.viewModel.repeatOn = checked
                            checked = Qt.binding(() => root.viewModel !== null && root.viewModel.repeatOn)
                        }
                    }
                }

                SettingsRow {
                    Layout.fillWidth: true
                    StyledText {
                        Layout.fillWidth: true
                        classes: "setting"
                        NumberText.sentence: "Every (min)"
                    }
                    LockBadge {
                        objectName: "RepeatMinutesLock"
                        Layout.rightMargin: 12
                        text: root.viewModel ? root.viewModel.repeatBounds.note : ""
                        visible: root.viewModel !== null && root.viewModel.repeatBounds.isCapped
                    }
                    NumberBox {
                        objectName: "RepeatMinutes"
                        minimum: root.viewModel ? root.viewModel.repeatBounds.minimum : 0
                        maximum: root.viewModel ? root.viewModel.repeatBounds.maximum : 0
                        increment: 1
                        onValueModified: root.viewModel.repeatMin = value
                        Binding on value { value: root.viewModel ? root.viewModel.repeatMin : 0 }
                    }
                }
            }
            WarnMethodView {
                Layout.fillWidth: true
                viewModel: root.viewModel
            }
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Quintavel

// How a warning shows: a toast ("Nudge") or a full-screen warning, and for a full-screen warning how
// long it stays before it can be closed and its ways out.
ColumnLayout {
    id: root

    property WarnSectionViewModel viewModel: null

    spacing: 14

    SettingCard {
        objectName: "WarnMethodCard"
        Layout.fillWidth: true
        visible: root.viewModel !== null && root.viewModel.hasStyleChoice
        icon: "IconScreen"
        title: "Warn method"
        headerControl: Row {
            spacing: 18
            LockBadge {
                objectName: "ToastLock"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.viewModel !== null && !root.viewModel.canPickToast
            }
            OptionButton {
                objectName: "NudgeOption"
                anchors.verticalCenter: parent.verticalCenter
                text: "Nudge"
                value: root.viewModel !== null && root.viewModel.isToast
                enabled: root.viewModel !== null && root.viewModel.canPickToast
                onPicked: root.viewModel.isToast = true
            }
            OptionButton {
                objectName: "FullScreenOption"
                anchors.verticalCenter: parent.verticalCenter
                text: "Full-screen warning"
                value: root.viewModel !== null && root.viewModel.fullScreen
                onPicked: root.viewModel.fullScreen = true
            }
        }
    }
    ColumnLayout {
        objectName: "FullScreenOptions"
        Layout.fillWidth: true
        visible: root.viewModel !== null && root.viewModel.showFullScreenOptions
        spacing: 14

        SettingCard {
            objectName: "StayCard"
            Layout.fillWidth: true
            icon: "IconHourglass"
            title: "Keep on screen for (min)"
            guidance: "How long before it can be closed."
            headerControl: Row {
                spacing: 8
                LockBadge {
                    objectName: "StayLock"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.viewModel ? root.viewModel.stayBounds.note : ""
                    visible: root.viewModel !== null && root.viewModel.stayBounds.isCapped
                }
                NumberBox {
                    objectName: "StayMinutes"
                    anchors.verticalCenter: parent.verticalCenter
                    minimum: root.viewModel ? root.viewModel.stayBounds.minimum : 0
                    maximum: root.viewModel ? root.viewModel.stayBounds.maximum : 0
                    increment: 1
                    onValueModified: root.viewModel.stayMinutes = value
                    Binding on value { value: root.viewModel ? root.viewModel.stayMinutes : 0 }
                }
            }
        }
        BypassOptionsView {
            Layout.fillWidth: true
            viewModel: root.viewModel ? root.viewModel.bypass : null
        }
    }
}

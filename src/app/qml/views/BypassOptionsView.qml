import QtQuick
import QtQuick.Layouts
import Quintavel

// The ways out of a warning or block: the typed-sentence card and the snooze card, each shown where
// the owner offers it. A way out that is off and that the settings lock keeps off shows a disabled
// switch with the lock badge.
ColumnLayout {
    id: root

    property BypassOptionsViewModel viewModel: null

    spacing: 14

    SettingCard {
        objectName: "SentenceCard"
        Layout.fillWidth: true
        visible: root.viewModel !== null && root.viewModel.showSentence
        icon: "IconMessage"
        title: root.viewModel ? root.viewModel.sentenceTitle : ""
        guidance: root.viewModel ? root.viewModel.sentenceHint : ""
        headerControl: Row {
            spacing: 8
            LockBadge {
                objectName: "SentenceLock"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.viewModel !== null && !root.viewModel.canToggleSentence
            }
            OnOffSwitch {
                objectName: "SentenceSwitch"
                anchors.verticalCenter: parent.verticalCenter
                checked: root.viewModel !== null && root.viewModel.sentenceEnabled
                enabled: root.viewModel !== null && root.viewModel.canToggleSentence
                onToggled: {
                    root.viewModel.sentenceEnabled = checked
                    checked = Qt.binding(() => root.viewModel !== null && root.viewModel.sentenceEnabled)
                }
            }
        }
    }
    ColumnLayout {
        objectName: "SnoozeArea"
        Layout.fillWidth: true
        visible: root.viewModel !== null && root.viewModel.showSnooze
        spacing: 0
        SnoozeOptionsView {
            Layout.fillWidth: true
            viewModel: root.viewModel ? root.viewModel.snooze : null
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Quintavel

// The content of a full-screen prompt window (and of its mirrors): the block screen on the scrim, in
// the dark variant whatever the program's theme, with the prompt's ways out: the typed sentence,
// "End block", "Close this" with its countdown, and the snooze button.
Rectangle {
    id: root
    objectName: "GuardPromptView"

    property GuardPromptViewModel viewModel: null
    // Theme.Dark, written as its number: a literal is set as the object is made, before any binding
    // below asks for its colours, whereas `Theme.Dark` would be a binding evaluated after theirs.
    readonly property int themeVariant: 1
    readonly property alias blockScreen: blockScreen
    readonly property alias dismissButton: dismissButton

    color: Theme.darkColors.Scrim

    BlockScreenView {
        id: blockScreen
        objectName: "BlockScreen"
        anchors.fill: parent
        viewModel: root.viewModel
        waysOut: RowLayout {
            objectName: "WaysOut"
            // Made before it joins the view: it pins its own variant (Theme.Dark, a literal as above).
            readonly property int themeVariant: 1
            spacing: 12

            ColumnLayout {
                objectName: "SentenceArea"
                visible: root.viewModel ? root.viewModel.sentenceRequired : false
                spacing: 4
                Layout.alignment: Qt.AlignVCenter
                StyledText {
                    classes: "small muted"
                    text: "Type to end block"
                }
                SentencePromptView {
                    id: sentence
                    objectName: "Sentence"
                    classes: "inline"
                    Layout.preferredWidth: 360
                    sentence: root.viewModel ? root.viewModel.confessionSentence : ""
                    typed: root.viewModel ? root.viewModel.confessionTyped : ""
                    onTypedChanged: if (root.viewModel && root.viewModel.confessionTyped !== typed)
                        root.viewModel.confessionTyped = typed
                    isInputEnabled: root.viewModel ? root.viewModel.confessionEnabled : false
                    submitCommand: root.viewModel ? root.viewModel.dismissCommand : null
                }
            }
            StyledButton {
                objectName: "EndBlockButton"
                classes: "primary"
                text: "End block"
                visible: root.viewModel ? root.viewModel.sentenceSubmitVisible : false
                enabled: root.viewModel ? root.viewModel.sentenceSubmitEnabled : false
                onClicked: root.viewModel.dismissCommand.execute()
                Layout.alignment: Qt.AlignBottom
            }
            StyledButton {
                id: dismissButton
                objectName: "DismissButton"
                classes: "primary"
                visible: root.viewModel ? root.viewModel.dismissVisible : false
                enabled: root.viewModel ? root.viewModel.dismissEnabled : false
                onClicked: root.viewModel.dismissCommand.execute()
                Keys.onReturnPressed: if (enabled) root.viewModel.dismissCommand.execute()
                Layout.alignment: Qt.AlignVCenter
                contentItem: Text {
                    textFormat: Text.StyledText
                    font.family: Theme.bodyFont
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Theme.darkColors.AccentText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: "Close this" + (root.viewModel && root.viewModel.dismissCountdown !== ""
                        ? "<font color=\"" + Theme.darkColors.Muted + "\">" + root.viewModel.dismissCountdown + "</font>" : "")
                }
            }
            StyledButton {
                objectName: "SnoozeButton"
                classes: "soft"
                visible: root.viewModel ? root.viewModel.snoozeVisible : false
                enabled: root.viewModel ? root.viewModel.snoozeEnabled : false
                onClicked: root.viewModel.snoozeCommand.execute()
                Layout.alignment: Qt.AlignVCenter
                contentItem: RowLayout {
                    spacing: 8
                    StyledText {
                        text: root.viewModel ? root.viewModel.snoozeContent : ""
                        Layout.alignment: Qt.AlignVCenter
                    }
                    StyledText {
                        classes: "small muted"
                        visible: root.viewModel ? root.viewModel.hasSnoozeTag : false
                        text: root.viewModel ? root.viewModel.snoozeTag : ""
                        Layout.alignment: Qt.AlignVCenter
                    }
                }
            }
        }
    }
}

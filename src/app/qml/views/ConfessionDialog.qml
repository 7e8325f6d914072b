import QtQuick
import QtQuick.Layouts
import Quintavel

// The gate in front of every step that weakens the user's own protection: wait, then type the shown
// sentence, then "Continue". Closing it answers no.
ThemedWindow {
    id: root

    required property ConfessionDialogViewModel viewModel
    // The keyboard focus moves into the box once, on the first tick after the wait.
    property bool boxFocused: false

    title: "Are you sure?"
    flags: Qt.Dialog | Qt.WindowStaysOnTopHint
    width: 560
    fitHeight: content.implicitHeight + 56
    minimumWidth: width
    maximumWidth: width

    onClosing: viewModel.closed()

    Timer {
        objectName: "Ticker"
        interval: 200
        repeat: true
        running: root.visible
        onTriggered: {
            root.viewModel.tick()
            if (root.viewModel.waited && !root.boxFocused) {
                root.boxFocused = true
                box.forceActiveFocus(Qt.TabFocusReason)
            }
        }
    }

    ColumnLayout {
        id: content
        x: 28
        y: 28
        width: root.width - 56
        spacing: 16

        StyledText {
            objectName: "Heading"
            classes: "h1"
            text: root.viewModel.title
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        StyledText {
            objectName: "Body"
            classes: "muted"
            NumberText.sentence: root.viewModel.body
            visible: root.viewModel.hasBody
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        ColumnLayout {
            objectName: "Waiting"
            visible: root.viewModel.waiting
            spacing: 8
            Layout.fillWidth: true

            StyledText {
                objectName: "Countdown"
                classes: "muted"
                NumberText.sentence: "Take a moment. You can continue in " + root.viewModel.secondsLeft + "s."
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            StyledProgressBar {
                from: 0
                to: 1
                value: root.viewModel.waitFraction
                Layout.fillWidth: true
            }
        }
        // The sentence to type: the hint, the sentence on a card, and a box that refuses pasting.
        ColumnLayout {
            objectName: "Prompt"
            visible: root.viewModel.waited
            spacing: 8
            Layout.fillWidth: true

            StyledText {
                objectName: "HintText"
                classes: "muted"
                text: "Type this to continue:"
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Card {
                objectName: "SentenceCard"
                padding: 14
                Layout.fillWidth: true

                StyledText {
                    classes: "h2"
                    text: root.viewModel.sentence
                    wrapMode: Text.Wrap
                    width: parent.width
                }
            }
            StyledTextField {
                id: box
                objectName: "Box"
                text: root.viewModel.typed
                placeholderText: root.viewModel.sentence
                onTextEdited: root.viewModel.typed = text
                SubmitOnEnter.command: root.viewModel.confirmCommand
                Layout.fillWidth: true
                Component.onCompleted: PasteBlocking.disable(box)
            }
        }
        RowLayout {
            spacing: 10
            Layout.alignment: Qt.AlignRight

            StyledButton {
                objectName: "CancelButton"
                classes: "primary"
                text: "Never mind"
                onClicked: root.viewModel.cancelCommand.execute()
            }
            StyledButton {
                objectName: "ContinueButton"
                text: "Continue"
                enabled: root.viewModel.canConfirm
                onClicked: root.viewModel.confirmCommand.execute()
            }
        }
    }
}

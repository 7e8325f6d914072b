import QtQuick
import QtQuick.Layouts
import Quintavel

// The program's yes-or-no question; the safe answer, Cancel, has the keyboard focus and Escape
// presses it. Closing it answers no.
ThemedWindow {
    id: root

    required property BlockConfirmDialogViewModel viewModel

    title: viewModel.title
    flags: Qt.Dialog | Qt.WindowStaysOnTopHint
    width: 440
    fitHeight: content.implicitHeight + 56
    minimumWidth: width
    maximumWidth: width

    onClosing: viewModel.closed()
    onVisibleChanged: if (visible) cancelButton.forceActiveFocus(Qt.TabFocusReason)

    Shortcut {
        sequences: [ StandardKey.Cancel ]
        onActivated: cancelButton.clicked()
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
            NumberText.sentence: root.viewModel.body
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: 10
            Layout.alignment: Qt.AlignRight

            StyledButton {
                id: cancelButton
                objectName: "CancelButton"
                text: "Cancel"
                onClicked: root.viewModel.cancelCommand.execute()
            }
            StyledButton {
                objectName: "ConfirmButton"
                classes: "primary"
                text: root.viewModel.confirmText
                onClicked: root.viewModel.confirmCommand.execute()
            }
        }
    }
}

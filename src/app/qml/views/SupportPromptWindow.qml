import QtQuick
import QtQuick.Layouts
import Quintavel

// Now and then: the ask for a donation. Closing it answers "remind later".
ThemedWindow {
    id: root

    required property SupportPromptViewModel viewModel

    title: "Support Quintavel"
    flags: Qt.Dialog | Qt.WindowStaysOnTopHint
    width: 420
    fitHeight: content.implicitHeight + 56
    minimumWidth: width
    maximumWidth: width

    onClosing: viewModel.closed()

    ColumnLayout {
        id: content
        x: 28
        y: 28
        width: root.width - 56
        spacing: 16

        StyledText {
            classes: "h1"
            text: "This is a free, private, offline app."
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        StyledText {
            text: "Keep it this way?"
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        StyledButton {
            objectName: "DonateButton"
            classes: "primary"
            text: "Donate"
            onClicked: root.viewModel.donateCommand.execute()
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: 10
            Layout.alignment: Qt.AlignRight

            StyledButton {
                objectName: "NopeButton"
                classes: "link"
                text: "Nope"
                leftPadding: 8
                rightPadding: 8
                topPadding: 4
                bottomPadding: 4
                onClicked: root.viewModel.nopeCommand.execute()
                Layout.alignment: Qt.AlignVCenter
            }
            StyledButton {
                objectName: "RemindLaterButton"
                classes: "soft"
                text: "Remind later"
                onClicked: root.viewModel.remindLaterCommand.execute()
            }
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Quintavel

// The banner of a page whose settings the lock guards: shown only while the settings are locked,
// taking no room otherwise.
Card {
    id: root

    required property LockBannerViewModel viewModel

    visible: viewModel.isActive
    padding: 20

    GridLayout {
        width: parent.width
        columns: 3
        columnSpacing: 0
        rowSpacing: 0

        IconPath {
            icon: "IconLock"
            color: root.pal.AccentInk
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            Layout.row: 0
            Layout.column: 0
            Layout.rowSpan: 2
            Layout.rightMargin: 14
            Layout.alignment: Qt.AlignVCenter
        }
        StyledText {
            classes: "setting"
            text: "Settings are locked."
            Layout.row: 0
            Layout.column: 1
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
        }
        StyledButton {
            objectName: "UnlockButton"
            classes: "primary"
            text: "Unlock to edit"
            onClicked: root.viewModel.unlockCommand.execute()
            Layout.row: 0
            Layout.column: 2
            Layout.alignment: Qt.AlignVCenter
        }
        StyledText {
            classes: "muted"
            text: "You can still make things stricter. Undo any tightening within 2 minutes."
            wrapMode: Text.Wrap
            Layout.row: 1
            Layout.column: 1
            Layout.columnSpan: 2
            Layout.topMargin: 4
            Layout.fillWidth: true
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Quintavel

// What comes next of one limit: its icon and name, the next warning or block with the time to it, what
// follows, and a bar towards it (in the danger colour before a block). A page that shows several pills
// aligns their figures by giving each the widest `kindColumnWidth` and `whenColumnWidth` of them all.
ColumnLayout {
    id: root

    property UpcomingRowViewModel viewModel: null
    property real kindColumnWidth: 0
    property real whenColumnWidth: 0
    readonly property real kindImplicitWidth: Math.max(kindText.implicitWidth, thenKindText.implicitWidth)
    readonly property real whenImplicitWidth: Math.max(whenText.implicitWidth, thenWhenText.implicitWidth) + 12
    readonly property var pal: Style.colors(root)

    spacing: 8

    GridLayout {
        Layout.fillWidth: true
        columns: 4
        rowSpacing: 2
        columnSpacing: 0

        IconPath {
            objectName: "PillIcon"
            Layout.row: 0
            Layout.column: 0
            Layout.rowSpan: 2
            Layout.rightMargin: 8
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            color: root.pal.Muted
            icon: !root.viewModel ? "IconList"
                : root.viewModel.isDailyLimit ? "IconTarget"
                : root.viewModel.isSessionLimit ? "IconClock"
                : root.viewModel.isAlarm ? "IconAlarm" : "IconList"
        }
        StyledText {
            objectName: "PillName"
            Layout.row: 0
            Layout.column: 1
            Layout.rowSpan: 2
            Layout.fillWidth: true
            Layout.rightMargin: 16
            Layout.alignment: Qt.AlignVCenter
            elide: Text.ElideRight
            text: root.viewModel ? root.viewModel.name : ""
        }
        StyledText {
            id: kindText
            objectName: "PillKind"
            Layout.row: 0
            Layout.column: 2
            Layout.preferredWidth: Math.max(root.kindColumnWidth, root.kindImplicitWidth)
            Layout.alignment: Qt.AlignVCenter
            font.weight: Font.Medium
            text: root.viewModel ? root.viewModel.kind : ""
        }
        StyledText {
            id: whenText
            objectName: "PillWhen"
            Layout.row: 0
            Layout.column: 3
            Layout.preferredWidth: Math.max(root.whenColumnWidth, root.whenImplicitWidth)
            Layout.alignment: Qt.AlignVCenter
            horizontalAlignment: Text.AlignRight
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: root.pal.AccentInk
            text: root.viewModel ? root.viewModel.when : ""
        }
        StyledText {
            id: thenKindText
            objectName: "PillThenKind"
            Layout.row: 1
            Layout.column: 2
            Layout.preferredWidth: Math.max(root.kindColumnWidth, root.kindImplicitWidth)
            Layout.alignment: Qt.AlignVCenter
            visible: root.viewModel !== null && root.viewModel.hasThen
            font.weight: Font.Medium
            text: root.viewModel ? root.viewModel.thenKind : ""
        }
        StyledText {
            id: thenWhenText
            objectName: "PillThenWhen"
            Layout.row: 1
            Layout.column: 3
            Layout.preferredWidth: Math.max(root.whenColumnWidth, root.whenImplicitWidth)
            Layout.alignment: Qt.AlignVCenter
            visible: root.viewModel !== null && root.viewModel.hasThen
            horizontalAlignment: Text.AlignRight
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: root.pal.AccentInk
            text: root.viewModel ? root.viewModel.thenWhen : ""
        }
    }
    StyledProgressBar {
        objectName: "PillBar"
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        implicitHeight: 6
        from: 0
        to: root.viewModel ? root.viewModel.barMax : 1
        value: root.viewModel ? root.viewModel.barValue : 0
        over: root.viewModel !== null && root.viewModel.isBlock
    }
}

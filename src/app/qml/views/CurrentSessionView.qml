import QtQuick
import QtQuick.Layouts
import Quintavel

// The length of the current unbroken session, the next warning or the absence of a limit, today's
// sessions, and a bar towards the session limit.
ColumnLayout {
    id: root

    property CurrentSessionViewModel viewModel: null

    spacing: 8

    StyledText { classes: "label"; text: "CURRENT SESSION" }
    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        StyledText {
            classes: "big"
            color: ResourceBrushConverter.convert(root.viewModel ? root.viewModel.sessionValueBrushKey : "AccentInk")
            NumberText.figure: root.viewModel ? root.viewModel.sessionValue : ""
        }
        FigureDetails {
            Layout.fillWidth: true
            StyledText {
                Layout.fillWidth: true
                elide: Text.ElideRight
                classes: "small accent"
                NumberText.liftEvent: true
                NumberText.highlight: root.viewModel ? root.viewModel.sessionLimitText : ""
            }
            StyledText {
                Layout.fillWidth: true
                elide: Text.ElideRight
                classes: "faint"
                NumberText.sentence: root.viewModel ? root.viewModel.sessionsTodayText : ""
            }
        }
    }
    StyledProgressBar {
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        visible: root.viewModel !== null && root.viewModel.hasBar
        from: 0
        to: root.viewModel ? root.viewModel.barMax : 1
        value: root.viewModel ? root.viewModel.barValue : 0
        over: root.viewModel !== null && root.viewModel.sessionOverLimit
    }
}

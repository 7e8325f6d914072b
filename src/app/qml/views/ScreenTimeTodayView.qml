import QtQuick
import QtQuick.Layouts
import Quintavel

// Today's screen time as a large live figure, the time left under the daily limit with its bar, the
// share of waking life with its bar, and the comparison with the same time yesterday.
ColumnLayout {
    id: root

    property ScreenTimeTodayViewModel viewModel: null
    readonly property var pal: Style.colors(root)

    spacing: 8

    StyledText { classes: "label"; text: "SCREEN TIME" }
    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        StyledText {
            classes: "big"
            color: root.pal.AccentInk
            NumberText.figure: root.viewModel ? root.viewModel.screenTime : ""
        }
        FigureDetails {
            Layout.fillWidth: true
            StyledText {
                Layout.fillWidth: true
                elide: Text.ElideRight
                visible: root.viewModel !== null && root.viewModel.hasDailyLeft
                classes: root.viewModel && root.viewModel.dailyLimitPassed ? "small danger" : "small accent"
                NumberText.highlight: root.viewModel ? root.viewModel.dailyLeftText : ""
            }
        }
        Row {
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            StyledText {
                classes: !root.viewModel || root.viewModel.lifeIsLow ? "small good"
                    : root.viewModel.lifeIsMid ? "small accent" : "small danger"
                text: root.viewModel ? root.viewModel.lifePercentText : ""
            }
            StyledText { classes: "small"; color: root.pal.Text; text: "% of life" }
        }
    }
    StyledProgressBar {
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        from: 0
        to: 100
        value: root.viewModel ? root.viewModel.lifeBarValue : 0
        over: root.viewModel !== null && root.viewModel.lifeBarOver
    }
    StyledProgressBar {
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        visible: root.viewModel !== null && root.viewModel.hasDailyLeft
        from: 0
        to: root.viewModel ? root.viewModel.barMax : 1
        value: root.viewModel ? root.viewModel.barValue : 0
        over: root.viewModel !== null && root.viewModel.dailyLimitPassed
    }
    StyledText {
        visible: root.viewModel !== null && root.viewModel.hasCompare
        classes: root.viewModel && root.viewModel.compareIsGood ? "small good"
            : root.viewModel && root.viewModel.compareIsBad ? "small danger" : "small"
        NumberText.highlight: root.viewModel ? root.viewModel.compareText : ""
    }
}

import QtQuick
import Quintavel

// A time of day as an hour box and a minute box, each with step buttons (one hour, five minutes,
// around midnight). Typed text reaches the view model when its box loses the focus; the box then
// shows the time the view model holds, so a refused entry springs back.
Row {
    id: root

    property ClockTimeViewModel viewModel: null

    spacing: 0

    StepSpinner {
        objectName: "HourSpinner"
        anchors.verticalCenter: parent.verticalCenter
        SpinCommand.command: root.viewModel ? root.viewModel.stepHoursCommand : null
        StepperTextBox {
            id: hourBox
            objectName: "HourBox"
            inputMethodHints: Qt.ImhDigitsOnly
            text: root.viewModel ? root.viewModel.hourText : ""
            onActiveFocusChanged: {
                if (activeFocus || !root.viewModel)
                    return
                root.viewModel.hourText = text
                text = Qt.binding(() => root.viewModel ? root.viewModel.hourText : "")
            }
        }
    }
    StyledText {
        classes: "unit"
        anchors.verticalCenter: parent.verticalCenter
        text: "h"
    }
    StepSpinner {
        objectName: "MinuteSpinner"
        anchors.verticalCenter: parent.verticalCenter
        leftPadding: 16
        SpinCommand.command: root.viewModel ? root.viewModel.stepMinutesCommand : null
        StepperTextBox {
            id: minuteBox
            objectName: "MinuteBox"
            inputMethodHints: Qt.ImhDigitsOnly
            text: root.viewModel ? root.viewModel.minuteText : ""
            onActiveFocusChanged: {
                if (activeFocus || !root.viewModel)
                    return
                root.viewModel.minuteText = text
                text = Qt.binding(() => root.viewModel ? root.viewModel.minuteText : "")
            }
        }
    }
    StyledText {
        classes: "unit"
        anchors.verticalCenter: parent.verticalCenter
        text: "m"
    }
}

import QtQuick
import Quintavel

// A duration as an hours box (steps of 1) and a minutes box (steps of 5) within the view model's
// bounds. A minutes change reaches the view model at once; an hours change, typed or stepped while the
// box has the focus, when the box loses it. The view model joins the two into a total, so a minutes
// value of -5 or 60 borrows from or carries into the hours, and both boxes then show its normalised
// figures. Only the user's own changes are handed on: a value clipped to new bounds is not.
Row {
    id: root

    property HoursMinutesViewModel viewModel: null

    spacing: 0

    function pushHours() {
        if (root.viewModel)
            root.viewModel.hours = hoursBox.value
        root.showModel()
    }
    function pushMinutes() {
        if (root.viewModel)
            root.viewModel.minutes = minutesBox.value
        root.showModel()
    }
    // The boxes show what the view model holds, also after it refused or clamped a value.
    function showModel() {
        if (!root.viewModel)
            return
        hoursBox.value = root.viewModel.hours
        minutesBox.value = root.viewModel.minutes
    }

    Connections {
        target: root.viewModel
        function onHoursChanged() { hoursBox.value = root.viewModel.hours }
        function onMinutesChanged() { minutesBox.value = root.viewModel.minutes }
        // New bounds may clip a box on the way; once both are in, show the view model's figures again.
        function onHoursBoundsChanged() { Qt.callLater(root.showModel) }
        function onMinutesBoundsChanged() { Qt.callLater(root.showModel) }
    }
    onViewModelChanged: showModel()
    Component.onCompleted: showModel()

    NumberBox {
        id: hoursBox
        objectName: "HoursBox"
        anchors.verticalCenter: parent.verticalCenter
        minimum: root.viewModel ? root.viewModel.hoursBounds.minimum : 0
        maximum: root.viewModel ? root.viewModel.hoursBounds.maximum : 0
        increment: 1
        onValueModified: if (!textBox.activeFocus) root.pushHours()
        Connections {
            target: hoursBox.textBox
            function onActiveFocusChanged() {
                if (!hoursBox.textBox.activeFocus)
                    root.pushHours()
            }
        }
    }
    StyledText {
        classes: "unit"
        anchors.verticalCenter: parent.verticalCenter
        text: "h"
    }
    NumberBox {
        id: minutesBox
        objectName: "MinutesBox"
        anchors.verticalCenter: parent.verticalCenter
        leftPadding: 16
        minimum: root.viewModel ? root.viewModel.minutesBounds.minimum : 0
        maximum: root.viewModel ? root.viewModel.minutesBounds.maximum : 0
        increment: 5
        onValueModified: root.pushMinutes()
    }
    StyledText {
        classes: "unit"
        anchors.verticalCenter: parent.verticalCenter
        text: "m"
    }
}

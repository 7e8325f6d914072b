import QtQuick
import Quintavel

// A number with step buttons. The value never leaves [minimum, maximum]: a typed value beyond a
// bound is clipped to it when the box commits (Enter or loss of focus).
StepSpinner {
    id: root

    property real value: 0
    property real minimum: 0
    property real maximum: 100
    property real increment: 1
    property bool showButtonSpinner: true
    property bool readOnly: false
    property string placeholderText: ""
    readonly property alias textBox: box

    function clip(v) { return Math.max(minimum, Math.min(maximum, v)) }
    function commit(v) {
        const clipped = clip(isNaN(v) ? value : v)
        if (clipped !== value)
            value = clipped
        box.text = String(value)
    }

    showButtons: showButtonSpinner
    allowSpin: !readOnly
    onIncreaseRequested: commit(value + increment)
    onDecreaseRequested: commit(value - increment)
    onValueChanged: if (!box.activeFocus) box.text = String(value)
    onMinimumChanged: commit(value)
    onMaximumChanged: commit(value)
    Component.onCompleted: commit(value)

    StepperTextBox {
        id: box
        objectName: "PART_TextBox"
        readOnly: root.readOnly
        placeholderText: root.placeholderText
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        onEditingFinished: root.commit(Number(text.trim() === "" ? NaN : text))
    }
}

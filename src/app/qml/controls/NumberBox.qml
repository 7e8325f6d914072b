import QtQuick
import Quintavel

// A number with step buttons. The value never leaves [minimum, maximum]: a typed value beyond a
// bound is clipped to it when the box commits (Enter or loss of focus). `valueModified` tells a change
// the user made (a step or a committed entry) from one made by code or by new bounds.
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

    signal valueModified()

    function clip(v) { return Math.max(minimum, Math.min(maximum, v)) }
    function commit(v, byUser) {
        const clipped = clip(isNaN(v) ? value : v)
        const changed = clipped !== value
        if (changed)
            value = clipped
        box.text = String(value)
        if (changed && byUser)
            valueModified()
    }

    showButtons: showButtonSpinner
    allowSpin: !readOnly
    onIncreaseRequested: commit(value + increment, true)
    onDecreaseRequested: commit(value - increment, true)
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
        onEditingFinished: root.commit(Number(text.trim() === "" ? NaN : text), true)
    }
}

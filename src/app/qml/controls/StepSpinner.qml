import QtQuick
import Quintavel

// Content (usually a StepperTextBox) beside two step buttons, up above down. The buttons are
// hidden, not disabled, while `showButtons` is off, and never take keyboard focus.
Row {
    id: root

    property bool showButtons: true
    property bool allowSpin: true
    property alias increaseButton: increase
    property alias decreaseButton: decrease
    default property alias content: holder.data

    signal increaseRequested()
    signal decreaseRequested()

    spacing: 8

    Item {
        id: holder
        objectName: "PART_ContentPresenter"
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
        width: implicitWidth
        height: implicitHeight
    }
    Column {
        spacing: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: root.showButtons
        StyledButton {
            id: increase
            objectName: "PART_IncreaseButton"
            classes: "step"
            glyph: "IconChevronUp"
            enabled: root.allowSpin
            autoRepeat: true
            onClicked: root.increaseRequested()
        }
        StyledButton {
            id: decrease
            objectName: "PART_DecreaseButton"
            classes: "step"
            glyph: "IconChevronDown"
            enabled: root.allowSpin
            autoRepeat: true
            onClicked: root.decreaseRequested()
        }
    }
}

import QtQuick
import QtQuick.Templates as T
import Quintavel

// The number box of a stepper: 52 x 36, centred medium-weight text on the track colour, with a
// frame that shows only under the pointer (LineStrong) and when focused (Accent). Inside a setting
// card nested in another setting card it sits on the surface colour instead.
T.TextField {
    id: root

    readonly property var pal: Style.colors(root)
    readonly property bool nestedInSettingCard: Style.depthWithin(root, "qvSettingCard") > 1

    hoverEnabled: true
    font.family: Theme.bodyFont
    font.pixelSize: 15
    font.weight: Font.Medium
    leftPadding: 4
    rightPadding: 4
    topPadding: 0
    bottomPadding: 0
    implicitWidth: 52
    implicitHeight: 36
    width: 52
    height: 36
    color: pal.Text
    selectionColor: pal.Accent
    selectedTextColor: pal.AccentText
    horizontalAlignment: TextInput.AlignHCenter
    verticalAlignment: TextInput.AlignVCenter

    StyledText {
        anchors.centerIn: parent
        text: root.placeholderText
        font: root.font
        color: root.pal.TextControlPlaceholderForeground
        visible: !root.length && !root.preeditText
    }

    background: Rectangle {
        radius: 9
        color: root.nestedInSettingCard ? root.pal.Surface : root.pal.Track
        border.width: 1.5
        border.color: root.activeFocus ? root.pal.Accent : root.hovered ? root.pal.LineStrong : "transparent"
    }
}

import QtQuick
import QtQuick.Templates as T
import Quintavel

// A one-line text box in the theme's text-box colours for each state, with its placeholder drawn
// at full opacity. Text is plain.
T.TextField {
    id: root

    readonly property var pal: Style.colors(root)
    readonly property string visualState: !enabled ? "Disabled" : activeFocus ? "Focused" : hovered ? "PointerOver" : ""

    function key(base) {
        // The palette has no disabled foreground or placeholder: those keep their rest colours.
        const s = visualState === "Disabled" && base.indexOf("Foreground") >= 0 ? "" : visualState
        const k = base + s
        return pal[k] !== undefined ? pal[k] : pal[base]
    }

    hoverEnabled: true
    font.family: Theme.bodyFont
    font.pixelSize: 14
    leftPadding: 12
    rightPadding: 12
    topPadding: 8
    bottomPadding: 8
    implicitWidth: Math.max(160, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(32, contentHeight + topPadding + bottomPadding)
    color: key("TextControlForeground")
    selectionColor: pal.Accent
    selectedTextColor: pal.AccentText
    placeholderTextColor: key("TextControlPlaceholderForeground")
    verticalAlignment: TextInput.AlignVCenter

    HoverHandler { cursorShape: Qt.IBeamCursor }

    StyledText {
        objectName: "placeholder"
        x: root.leftPadding
        y: root.topPadding
        width: root.width - root.leftPadding - root.rightPadding
        height: root.height - root.topPadding - root.bottomPadding
        text: root.placeholderText
        font: root.font
        color: root.placeholderTextColor
        opacity: Theme.textControlPlaceholderOpacity
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: root.horizontalAlignment
        elide: Text.ElideRight
        visible: !root.length && !root.preeditText
    }

    background: Rectangle {
        radius: 8
        color: root.key("TextControlBackground")
        border.width: 1
        border.color: root.key("TextControlBorderBrush")
    }
}

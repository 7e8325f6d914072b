import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Templates as T
import Quintavel

// A drop-down list in the theme's drop-down colours for each state. Entries are plain text.
B.ComboBox {
    id: root

    readonly property var pal: Style.colors(root)
    readonly property string visualState: !enabled ? "Disabled" : pressed || popup.visible ? "Pressed"
        : activeFocus ? "Focused" : hovered ? "PointerOver" : ""

    function key(base) {
        const k = base + visualState
        return pal[k] !== undefined ? pal[k] : pal[base]
    }

    hoverEnabled: true
    font.family: Theme.bodyFont
    font.pixelSize: 14
    leftPadding: 12
    rightPadding: 36
    implicitHeight: 34

    contentItem: StyledText {
        text: root.displayText
        font: root.font
        color: root.pal.TextControlForeground
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    indicator: IconPath {
        x: root.width - width - 12
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        icon: "IconChevronDown"
        color: root.pal.Muted
    }
    background: Rectangle {
        radius: 8
        color: root.key("ComboBoxBackground")
        border.width: 1
        border.color: root.key("ComboBoxBorderBrush")
    }
    delegate: B.ItemDelegate {
        id: entry
        required property int index
        required property var modelData
        width: ListView.view ? ListView.view.width : implicitWidth
        highlighted: root.highlightedIndex === index
        contentItem: StyledText {
            text: root.textRole ? (Array.isArray(root.model) ? entry.modelData[root.textRole] : entry.modelData)
                : entry.modelData
            color: root.pal.Text
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: Rectangle { color: entry.highlighted ? root.pal.Surface2 : root.pal.Surface; radius: 6 }
    }
    popup: T.Popup {
        y: root.height + 4
        width: root.width
        padding: 4
        implicitHeight: Math.min(contentItem.implicitHeight + 8, 320)
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
        }
        background: Rectangle {
            radius: 8
            color: root.pal.Surface
            border.width: 1
            border.color: root.pal.Line
        }
    }
}

import QtQuick
import Quintavel

// A toast: the bell, the title, a detail whose figures stand out, a muted body and "✕", on a card
// 360 wide whose height follows its texts.
Item {
    id: root
    objectName: "ToastView"

    property ToastViewModel viewModel: null
    readonly property var pal: Style.colors(root)
    signal closeClicked()

    implicitWidth: 360
    implicitHeight: card.implicitHeight + 20

    Rectangle {
        id: card
        objectName: "Card"
        x: 10
        y: 10
        width: root.width - 20
        implicitHeight: Math.max(texts.height, close.height) + 28
        height: implicitHeight
        radius: 14
        color: root.pal.Surface
        border.width: 1
        border.color: root.pal.Line

        IconPath {
            icon: "IconBell"
            color: root.pal.AccentInk
            x: 16
            y: (card.height - height) / 2
            width: 18
            height: 18
        }
        // Plain positioning: wrapped texts take their height from the width they are given.
        Column {
            id: texts
            x: 16 + 18 + 12
            y: 14
            width: card.width - x - 16 - close.width
            spacing: 4
            StyledText {
                objectName: "Title"
                width: parent.width
                text: root.viewModel ? root.viewModel.title : ""
                font.weight: 600
                wrapMode: Text.Wrap
            }
            StyledText {
                objectName: "Detail"
                width: parent.width
                visible: root.viewModel ? root.viewModel.hasDetail : false
                NumberText.highlight: root.viewModel ? root.viewModel.detail : ""
                wrapMode: Text.Wrap
            }
            StyledText {
                objectName: "Body"
                width: parent.width
                classes: "muted"
                visible: root.viewModel ? root.viewModel.hasBody : false
                NumberText.sentence: root.viewModel ? root.viewModel.body : ""
                wrapMode: Text.Wrap
            }
        }
        StyledButton {
            id: close
            objectName: "CloseButton"
            classes: "ghost"
            text: "✕"
            padding: 0
            width: Math.max(32, implicitWidth)
            height: Math.max(32, implicitHeight)
            x: card.width - 16 - width
            y: 14
            onClicked: root.closeClicked()
        }
    }
}

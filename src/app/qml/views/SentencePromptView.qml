import QtQuick
import Quintavel

// Type-the-sentence: an optional hint, the sentence on a card, and a one-line box in which it must be
// typed; pasting is refused and Enter runs `submitCommand`. With the class "inline" only the box
// remains, the sentence as its placeholder. The owner binds `typed` back and decides when the box
// takes input.
Item {
    id: root
    objectName: "PromptRoot"

    property string classes: ""
    property string hint: ""
    property string sentence: ""
    property string typed: ""
    property bool isInputEnabled: true
    property ICommand submitCommand: null
    readonly property bool inline: Style.has(classes, "inline")
    readonly property alias box: box

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        spacing: 8

        StyledText {
            objectName: "HintText"
            classes: "muted"
            visible: !root.inline
            width: parent.width
            wrapMode: Text.Wrap
            text: root.hint
        }
        Rectangle {
            objectName: "SentenceCard"
            visible: !root.inline
            width: parent.width
            height: sentenceText.implicitHeight + 28
            radius: 12
            color: Style.colors(root).Surface
            StyledText {
                id: sentenceText
                classes: "h2"
                x: 14
                y: 14
                width: parent.width - 28
                wrapMode: Text.Wrap
                text: root.sentence
            }
        }
        StyledTextField {
            id: box
            objectName: "Box"
            width: parent.width
            placeholderText: root.sentence
            enabled: root.isInputEnabled
            text: root.typed
            onTextEdited: root.typed = text
            SubmitOnEnter.command: root.submitCommand
            Component.onCompleted: PasteBlocking.disable(box)
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Quintavel

// A page's introduction text beside its flow diagram, both centred vertically.
RowLayout {
    id: introRow

    property string text: ""
    property alias root: tree.root
    readonly property alias intro: introText

    spacing: 0
    StyledText {
        id: introText
        classes: "intro"
        text: introRow.text
        // The whole row's height, its lines centred in it: a wrapping text's height follows its width,
        // which the row sets while placing it, and a row laid out once keeps the height of the first.
        verticalAlignment: Text.AlignVCenter
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.rightMargin: 28
    }
    FlowTree {
        id: tree
        Layout.alignment: Qt.AlignVCenter
        Layout.preferredWidth: implicitWidth
        Layout.preferredHeight: implicitHeight
    }
}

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
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        Layout.rightMargin: 28
    }
    FlowTree {
        id: tree
        Layout.alignment: Qt.AlignVCenter
        Layout.preferredWidth: implicitWidth
        Layout.preferredHeight: implicitHeight
    }
}

import QtQuick
import QtQuick.Layouts

// One settings row: at least 50 high (66 when tall), every child centred vertically.
Item {
    id: root

    property bool tall: false
    default property alias content: row.data

    implicitWidth: row.implicitWidth
    implicitHeight: Math.max(tall ? 66 : 50, row.implicitHeight)

    RowLayout {
        id: row
        anchors.fill: parent
    }
}

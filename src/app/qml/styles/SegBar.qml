import QtQuick
import QtQuick.Templates as T
import Quintavel

// The rounded track that holds a row of segment buttons (StyledButton with class "seg").
T.Pane {
    id: root

    readonly property var pal: Style.colors(root)
    default property alias segments: row.data

    padding: 3
    implicitWidth: row.implicitWidth + leftPadding + rightPadding
    implicitHeight: row.implicitHeight + topPadding + bottomPadding
    contentItem: Row { id: row }
    background: Rectangle { color: root.pal.Track; radius: 10 }
}

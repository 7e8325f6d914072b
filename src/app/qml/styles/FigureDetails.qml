import QtQuick
import QtQuick.Layouts

// The stack of small details beside a big figure, aligned to the figure's foot.
ColumnLayout {
    spacing: 4
    Layout.alignment: Qt.AlignBottom
    Layout.bottomMargin: 7
}

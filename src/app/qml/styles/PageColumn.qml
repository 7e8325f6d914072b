import QtQuick
import QtQuick.Layouts

// The content column of a page, for use inside a layout: stretched across the page but never
// narrower than 640 nor wider than 960 (1400 when wide), and centred where the page is wider.
ColumnLayout {
    property bool wide: false

    Layout.fillWidth: true
    Layout.minimumWidth: 640
    Layout.maximumWidth: wide ? 1400 : 960
    Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
}

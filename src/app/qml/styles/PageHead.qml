import QtQuick
import QtQuick.Templates as T

// The band at the top of a page that holds its title.
T.Pane {
    leftPadding: 34
    topPadding: 18
    rightPadding: 46
    bottomPadding: 8
    implicitWidth: contentWidth + leftPadding + rightPadding
    implicitHeight: contentHeight + topPadding + bottomPadding
}

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quintavel

// The ruled boxes of figure summaries. Classes: summary (ruled above and below), tight (narrower
// summary), summaryrow (ruled below), summarycell (ruled on its left), lead (a cell without rule).
T.Pane {
    id: root

    property string classes: "summary"
    readonly property var pal: Style.colors(root)

    function has(name) { return Style.has(classes, name) }

    readonly property bool lead: has("summarycell") && has("lead")
    readonly property int ruleLeft: has("summarycell") && !lead ? 1 : 0
    readonly property int ruleTop: has("summary") ? 1 : 0
    readonly property int ruleBottom: has("summary") || has("summaryrow") ? 1 : 0

    leftPadding: has("summarycell") ? (lead ? 0 : 26) : 0
    rightPadding: has("summarycell") ? 12 : 0
    topPadding: has("summarycell") ? 2 : has("summary") ? (has("tight") ? 14 : 20) : 0
    bottomPadding: has("summarycell") ? 2 : has("summary") ? (has("tight") ? 14 : 20) : has("summaryrow") ? 14 : 0
    implicitWidth: contentWidth + leftPadding + rightPadding
    // A summary row keeps its distance from what follows it.
    Layout.bottomMargin: has("summaryrow") ? 16 : 0
    implicitHeight: contentHeight + topPadding + bottomPadding

    background: Item {
        Rectangle { visible: root.ruleTop > 0; width: parent.width; height: 1; color: root.pal.Line }
        Rectangle { visible: root.ruleBottom > 0; width: parent.width; height: 1; y: parent.height - 1; color: root.pal.Line }
        Rectangle { visible: root.ruleLeft > 0; width: 1; height: parent.height; color: root.pal.Line }
    }
}

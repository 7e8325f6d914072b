import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quintavel

// The standard panel of a page. Classes: usage (the usage report's larger card), active (lights
// the usage card's frame), statbox (fixed-width figure box), dim. A card inside another card or
// inside a setting card is drawn one step lighter with a smaller radius.
T.Pane {
    id: root

    property string classes: ""
    readonly property bool qvCard: true
    readonly property var pal: Style.colors(root)
    readonly property bool nested: Style.depthWithin(root, "qvCard") + Style.depthWithin(root, "qvSettingCard") > 0

    function has(name) { return Style.has(classes, name) }

    padding: 18
    leftPadding: has("usage") ? 32 : has("statbox") ? 16 : 18
    rightPadding: leftPadding
    topPadding: has("usage") ? 24 : has("statbox") ? 12 : 18
    bottomPadding: has("usage") ? 30 : has("statbox") ? 12 : 18
    implicitWidth: has("statbox") ? 240 : Math.max(implicitBackgroundWidth, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(has("statbox") ? 112 : 0, contentHeight + topPadding + bottomPadding)
    opacity: has("dim") ? 0.4 : 1
    // A stat box keeps its distance from the next box in a row of boxes and from the row below.
    Layout.rightMargin: has("statbox") ? 12 : 0
    Layout.bottomMargin: has("statbox") ? 12 : 0

    background: Rectangle {
        color: root.nested ? root.pal.Surface2 : root.pal.Surface
        radius: root.has("usage") ? 16 : root.nested ? 12 : 14
        border.width: root.has("usage") ? 1 : 0
        border.color: root.has("usage") && root.has("active") ? root.pal.AccentSoft : "transparent"
    }
}

import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import QtQuick.Templates as T
import Quintavel

// The program's button. Its role comes from `classes` (space-separated): primary, ghost, danger,
// link, soft (with danger), seg (with selected), legend (with picked, dim), tab (with selected),
// trash (with armed), add, chip, navrow, step (with chev). A button without a class keeps the
// standard look. Labels are plain text. `glyph` names a theme icon: the icon before a tab's label,
// or the chevron of a step button.
T.Button {
    id: root

    property string classes: ""
    property string glyph: isStep ? "IconChevronUp" : ""
    readonly property var pal: Style.colors(root)
    readonly property bool nestedInSettingCard: Style.depthWithin(root, "qvSettingCard") > 1

    function has(name) { return Style.has(classes, name) }

    readonly property bool isStep: has("step")
    readonly property bool isChev: isStep && has("chev")
    readonly property bool ownTemplate: has("legend") || has("trash")
    readonly property string visualState: !enabled ? "disabled" : down ? "pressed" : hovered ? "hover" : "rest"

    // Background by class and state; where the theme sets nothing for a state, the standard look.
    function fill() {
        const s = visualState
        if (has("trash"))
            return s === "hover" || s === "pressed" || has("armed") ? pal.DangerSoft : "transparent"
        if (has("legend"))
            return s === "hover" || has("picked") ? pal.Surface2 : "transparent"
        if (isStep) {
            if (s === "disabled") return pal.Track
            if (s === "pressed") return pal.Faint
            if (s === "hover") return pal.LineStrong
            return nestedInSettingCard ? pal.Surface : pal.Track
        }
        if (has("primary") && (s === "rest" || s === "disabled")) return pal.Accent
        if (has("primary") && s === "hover") return pal.AccentHover
        // The chosen segment or tab keeps its tile in every state, pressed and disabled included.
        if ((has("seg") || has("tab")) && has("selected")) return pal.Surface
        // Any other disabled button takes the standard disabled look.
        if (s === "disabled") return Style.standardFill(pal, Theme.dark, "rest")
        if (has("seg"))
            return s === "pressed" ? Style.standardFill(pal, Theme.dark, s) : "transparent"
        if (has("tab")) {
            if (s === "hover") return pal.Track
            return s === "pressed" ? Style.standardFill(pal, Theme.dark, s) : "transparent"
        }
        if (has("link") && s === "hover") return pal.AccentSoft
        if (has("soft") && s === "hover") return pal.Track
        if (has("chip") && s === "hover") return pal.AccentSoft
        if (has("navrow") && s === "hover") return pal.Surface2
        if (s === "rest") {
            if (has("navrow")) return pal.Surface
            if (has("chip")) return pal.Surface2
            if (has("soft")) return pal.Surface2
            if (has("link") || has("ghost")) return "transparent"
        }
        return Style.standardFill(pal, Theme.dark, s)
    }

    function ink() {
        const s = visualState
        if (has("primary") && s !== "pressed") return pal.AccentText
        if (isStep) return pal.Text
        // The standard disabled text; a legend row draws its own content and keeps its colour.
        if (s === "disabled") return has("legend") ? pal.Text : pal.Faint
        if (s === "hover") {
            if (has("link")) return pal.AccentInk
            return pal.Text
        }
        if (s === "pressed") return pal.Text
        if (has("seg") || has("tab")) return has("selected") ? pal.Text : pal.Muted
        if (has("soft") && has("danger")) return pal.Danger
        if (has("soft") || has("chip") || has("navrow") || has("legend")) return pal.Text
        if (has("link")) return pal.AccentInk
        if (has("danger")) return pal.Danger
        if (has("ghost")) return pal.Muted
        return pal.Text
    }

    function tabIconInk() {
        if (has("selected")) return pal.AccentInk
        return visualState === "hover" ? pal.Text : pal.Muted
    }

    hoverEnabled: true
    focusPolicy: isStep ? Qt.NoFocus : Qt.StrongFocus
    activeFocusOnTab: !isStep
    font.family: Theme.bodyFont
    font.pixelSize: has("seg") || has("chip") ? 13 : has("tab") ? 15 : 14
    font.weight: has("tab") && has("selected") ? Font.DemiBold : has("seg") || has("tab") ? Font.Medium
        : has("primary") || has("navrow") ? Font.DemiBold : Font.Normal
    opacity: !enabled ? (isStep ? 0.35 : 0.5) : has("dim") ? 0.4 : 1

    leftPadding: isStep ? 0 : has("trash") ? 7 : has("link") ? 4 : has("navrow") ? 22 : has("tab") ? 16
        : has("seg") ? 14 : has("soft") || has("chip") || has("legend") ? 12 : 14
    rightPadding: leftPadding
    topPadding: isStep ? 0 : has("trash") ? 7 : has("link") ? 2 : has("navrow") ? 14 : has("tab") ? 9
        : has("seg") ? 6 : has("soft") ? 7 : has("chip") ? 5 : has("legend") ? 0 : 8
    bottomPadding: topPadding
    bottomInset: 0
    // A legend row spans its list, 4 above the next row.
    Layout.fillWidth: has("legend")
    Layout.bottomMargin: has("legend") ? 4 : 0

    implicitWidth: isChev ? 32 : isStep ? 20
        : Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: isChev ? 32 : isStep ? 20 : has("legend") ? 36
        : Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)

    B.ToolTip.visible: hovered && toolTipText !== ""
    B.ToolTip.text: toolTipText
    B.ToolTip.delay: 600
    property string toolTipText: has("trash") ? "Remove" : has("add") ? "Add" : ""

    HoverHandler {
        cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    background: Rectangle {
        objectName: root.has("trash") ? "PART_Bg" : ""
        color: root.fill()
        radius: root.isChev ? 10 : root.isStep ? 8 : root.has("legend") ? 9 : root.has("trash") ? 8
            : root.has("chip") || root.has("navrow") ? 14 : root.has("tab") ? 11 : root.has("seg") ? 7 : 10
        border.width: root.has("legend") ? 1 : 0
        border.color: "transparent"
    }

    contentItem: Item {
        id: content
        // The room the tab's icon takes before the label.
        readonly property real glyphSpace: tabGlyph.visible ? tabGlyph.width + 8 : 0
        readonly property bool alignedLeft: root.has("legend") || root.has("navrow")
        // Where the icon and label start: centred together in a button stretched wider than they are.
        readonly property real lead: alignedLeft ? 0 : Math.max(0, (width - glyphSpace - label.width) / 2)

        implicitWidth: root.isStep ? 0 : root.has("trash") ? 14 : root.has("add") ? 16 : label.implicitWidth
            + glyphSpace
        implicitHeight: root.isStep ? 0 : root.has("trash") ? 14 : root.has("add") ? 16
            : Math.max(label.implicitHeight, tabGlyph.visible ? tabGlyph.height : 0)

        IconPath {
            id: tabGlyph
            visible: root.has("tab") && root.glyph !== ""
            icon: root.glyph
            x: content.lead
            width: 18
            height: 18
            anchors.verticalCenter: parent.verticalCenter
            color: root.tabIconInk()
        }
        StyledText {
            id: label
            visible: !root.isStep && !root.has("trash") && !root.has("add")
            x: content.lead + content.glyphSpace
            width: content.alignedLeft ? content.width - content.glyphSpace
                : Math.min(implicitWidth, content.width - content.glyphSpace)
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: root.has("legend") || root.has("navrow") ? Text.AlignLeft : Text.AlignHCenter
            text: root.text
            font: root.font
            color: root.ink()
            elide: Text.ElideRight
        }
        IconPath {
            objectName: root.has("trash") ? "PART_Icon" : ""
            visible: root.isStep || root.has("trash") || root.has("add")
            anchors.centerIn: parent
            icon: root.has("trash") ? "IconTrash" : root.has("add") ? "IconPlus" : root.glyph
            width: root.has("add") ? 16 : root.has("trash") ? 14 : root.isChev ? 7 : 10
            height: root.has("add") ? 16 : root.has("trash") ? 14 : root.isChev ? 14 : 5
            strokeThickness: root.has("add") ? 2 : root.isChev ? 1.75 : root.isStep ? 1.5 : Theme.iconStrokeThickness
            color: root.has("trash") ? root.pal.Danger : root.has("add") ? root.pal.AccentText : root.pal.Text
        }
    }
}

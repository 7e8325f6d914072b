import QtQuick
import Quintavel

// Text in one or more of the theme's text roles, named in `classes` (space-separated):
// h1 h2 h3 big display mid label body small intro unit setting muted faint good accent danger dim.
// Where two roles set the same property the later role in the theme's order wins (label over
// faint; accent over muted). Text is always plain: markup in it is shown as written.
Text {
    id: root

    property string classes: ""
    readonly property var pal: Style.colors(root)

    function has(name) { return Style.has(classes, name) }

    textFormat: Text.PlainText
    font.family: has("h1") || has("big") || has("h3") || has("display") ? Theme.displayFont : Theme.bodyFont
    font.pixelSize: has("mid") ? 19 : has("display") ? 48 : has("intro") ? 16 : has("small") ? 13
        : has("body") ? 14 : has("h3") ? 20 : has("big") ? 34 : has("label") ? 12 : has("faint") ? 12
        : has("h2") ? 16 : has("h1") ? 28 : 14
    font.weight: has("setting") || has("mid") ? Font.DemiBold : has("display") ? Font.Bold
        : has("h3") || has("big") || has("h2") || has("h1") ? Font.DemiBold : Font.Normal
    font.letterSpacing: has("label") ? 0.6 : 0
    color: has("accent") ? pal.AccentInk : has("good") ? pal.Good : has("unit") || has("label") ? pal.Muted
        : has("faint") ? pal.Faint : has("danger") ? pal.Danger : has("muted") ? pal.Muted : pal.Text
    lineHeightMode: has("intro") ? Text.FixedHeight : Text.ProportionalHeight
    lineHeight: has("intro") ? 24 : 1.0
    wrapMode: has("intro") ? Text.Wrap : Text.NoWrap
    leftPadding: has("unit") ? 8 : 0
    verticalAlignment: has("unit") ? Text.AlignVCenter : Text.AlignTop
    opacity: has("dim") ? 0.4 : 1
}

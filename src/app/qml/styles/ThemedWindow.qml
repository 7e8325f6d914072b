import QtQuick
import QtQuick.Window
import Quintavel

// A window in the theme's window colours. Declare `themeVariant` (Theme.Dark or Theme.Light) on
// it to pin every styled element inside to that variant. A window sized to what it holds (a dialog)
// sets `fitHeight` to the height its content needs: it then takes that height, its size limits pinned
// to it so that the user cannot resize it.
Window {
    id: root
    property int themeVariant: Theme.Default
    property int fitHeight: -1
    readonly property var pal: Style.colors(root)
    color: pal.Bg

    // The window manager keeps a window within the size limits it last heard of and refuses a size
    // outside them: the limits move first, in the order that keeps the minimum below the maximum, and
    // the size follows. Bound to the height instead, the limits came after a changed size, which was
    // refused: the window stayed as tall as the content's first, unsettled height, and its lower part,
    // outside the drawn scene, was never painted.
    function fitToContent() {
        if (root.fitHeight < 0)
            return
        if (root.fitHeight > root.maximumHeight) {
            root.maximumHeight = root.fitHeight
            root.minimumHeight = root.fitHeight
        } else {
            root.minimumHeight = root.fitHeight
            root.maximumHeight = root.fitHeight
        }
        root.height = root.fitHeight
    }

    onFitHeightChanged: fitToContent()
}

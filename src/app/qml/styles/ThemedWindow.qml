import QtQuick
import QtQuick.Window
import Quintavel

// A window in the theme's window colours. Declare `themeVariant` (Theme.Dark or Theme.Light) on
// it to pin every styled element inside to that variant.
Window {
    id: root
    property int themeVariant: Theme.Default
    readonly property var pal: Style.colors(root)
    color: pal.Bg
}

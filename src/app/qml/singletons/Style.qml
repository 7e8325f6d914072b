pragma Singleton
import QtQuick
import Quintavel

// Shared helpers of the styled components: the colours in force for an item (the application's
// variant, or the variant pinned by an ancestor's `themeVariant`), class-list tests and ancestry.
QtObject {
    // The palette for an item: a map from theme key ("Surface", "AccentInk" ...) to colour.
    function colors(item) {
        const v = Theme.scopeVariant(item)
        return v === Theme.Dark ? Theme.darkColors : v === Theme.Light ? Theme.lightColors : Theme.colors
    }

    // Whether a space-separated class list holds a class.
    function has(classes, name) {
        return (" " + classes + " ").indexOf(" " + name + " ") >= 0
    }

    // How many ancestors of an item declare the marker property `marker` as true.
    function depthWithin(item, marker) {
        let n = 0
        for (let p = item ? item.parent : null; p; p = p.parent) {
            if (p[marker] === true)
                ++n
        }
        return n
    }

    // The standard control look for states that the theme leaves to the toolkit: a translucent
    // wash of the text colour that deepens on pointer-over and press.
    function standardFill(pal, dark, state) {
        const alpha = state === "pressed" ? 0.4 : state === "hover" ? 0.3 : 0.2
        return dark ? Qt.rgba(1, 1, 1, alpha) : Qt.rgba(0, 0, 0, alpha)
    }
}

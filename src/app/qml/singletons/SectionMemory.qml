pragma Singleton
import QtQuick

// Which sections the user folded or unfolded, for the rest of the run (never stored on disk).
// The key is the page's type name, "|", the section number, "|", and the section title.
QtObject {
    property var entries: ({})

    function key(pageName, number, title) {
        return (pageName || "") + "|" + number + "|" + (title || "")
    }
    function has(key) {
        return entries.hasOwnProperty(key)
    }
    function value(key) {
        return entries[key] === true
    }
    function remember(key, expanded) {
        entries[key] = expanded
    }
}

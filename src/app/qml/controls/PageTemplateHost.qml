import QtQuick
import Quintavel

// Shows a page view model through the page templates (PageTemplates): each time the content changes
// the view left behind is discarded and a new view is built for the new content, which it gets as its
// `viewModel`. A view model that no template matches shows nothing. `rebuild()` builds the view anew
// for the same content.
Item {
    id: root

    property QtObject content: null
    // The view shown, or null.
    readonly property Item view: loader.item
    property bool ready: false

    function rebuild() {
        loader.source = ""
        const view = root.content ? PageTemplates.viewFor(root.content) : ""
        if (view.toString() !== "")
            loader.setSource(view, { "viewModel": root.content })
    }

    onContentChanged: if (ready) rebuild()
    Component.onCompleted: {
        ready = true
        rebuild()
    }

    Loader {
        id: loader
        anchors.fill: parent
    }
}

import QtQuick
import QtQuick.Layouts
import Quintavel

// A stand-in page view for the main window's tests: the page frame with the view model's name as its
// title and a column of setting cards tall enough to scroll.
Item {
    id: view
    property ViewModelBase viewModel

    PageTemplate {
        objectName: "fixturePage"
        anchors.fill: parent
        title: view.viewModel ? view.viewModel.objectName : ""
        status: "A stand-in for the page's own view"

        Repeater {
            model: 10
            delegate: SettingCard {
                required property int index
                Layout.fillWidth: true
                icon: "IconBell"
                title: "Setting " + (index + 1)
                guidance: "What this setting does, in one line."
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import Quintavel

// "Exclusions": the apps, sites and window titles on which no warning or block is ever shown, nor for
// two minutes after leaving them, edited with the members section of a rule.
Item {
    id: page

    property ExclusionsPageViewModel viewModel: null
    readonly property var pal: Style.colors(page)

    Component.onCompleted: SavedIndicator.wire(page, savedTick)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageHead {
            Layout.fillWidth: true
            RowLayout {
                width: parent.width
                spacing: 10
                StyledText {
                    classes: "h1"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: "Exclusions"
                }
                StyledText {
                    objectName: "Status"
                    classes: "muted"
                    Layout.alignment: Qt.AlignVCenter
                    visible: text !== ""
                    NumberText.sentence: page.viewModel ? page.viewModel.status : ""
                }
                SavedTick {
                    id: savedTick
                    objectName: "SavedTick"
                    Layout.alignment: Qt.AlignVCenter
                }
            }
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: body.implicitHeight + 30 + 30
            ScrollMemory.enabled: true
            B.ScrollBar.vertical: B.ScrollBar { policy: B.ScrollBar.AsNeeded }

            ColumnLayout {
                x: 34
                y: 30
                width: Math.max(0, scroller.width - 34 - 46)

                PageColumn {
                    id: body
                    spacing: 18

                    LockBannerView {
                        Layout.fillWidth: true
                        viewModel: page.viewModel.lockBanner
                    }
                    StyledText {
                        classes: "muted"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "No warnings or blocks on these, or for 2 minutes after you leave them. Time still counts."
                    }
                    MembersSectionView {
                        Layout.fillWidth: true
                        viewModel: page.viewModel.members
                    }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import QtQuick.Window
import Quintavel

// The program's settings and reports window: the navigation on the left, the current page on the
// right. Made anew each time it is shown after having been closed, on the one view model that keeps
// the navigation state for the whole run.
ThemedWindow {
    id: root

    required property MainWindowViewModel viewModel
    // Set while the window itself moves the list's selection, so that the move navigates nowhere.
    property bool syncingSelection: false

    // Selects the first navigation item of the key; nothing when there is none.
    function selectNav(key) {
        const row = root.viewModel.navigationItems.indexOfKey(key)
        if (row < 0)
            return
        root.syncingSelection = true
        nav.currentIndex = row
        nav.lastSelected = row
        // A page opened from elsewhere (a link, the tray) shows its row even when the list was
        // scrolled away from it.
        nav.positionViewAtIndex(row, ListView.Contain)
        root.syncingSelection = false
    }

    // Builds the page view anew from its template, on the same page view model.
    function rebuildPage() {
        pageHost.rebuild()
    }

    function reportOnScreen() {
        root.viewModel.setOnScreen(root.visible && root.visibility !== Window.Minimized)
    }

    title: "Quintavel"
    width: 1120
    height: 780

    onVisibleChanged: reportOnScreen()
    onVisibilityChanged: reportOnScreen()
    onClosing: {
        selectionSync.enabled = false
        root.viewModel.setOnScreen(false)
    }

    // A window discarded while still shown is off screen from then on.
    Component.onDestruction: if (root.viewModel) root.viewModel.setOnScreen(false)
    Component.onCompleted: {
        if (root.screen) {
            root.x = root.screen.virtualX + Math.max(0, (root.screen.width - root.width) / 2)
            root.y = root.screen.virtualY + Math.max(0, (root.screen.height - root.height) / 2)
        }
        CommitOnClickAway.enable(root)
        root.selectNav(root.viewModel.currentKey)
        root.reportOnScreen()
    }

    Connections {
        id: selectionSync
        target: root.viewModel
        function onPageSelectRequested(key) { root.selectNav(key) }
        function onScrollRestored() { root.rebuildPage() }
    }
    Connections {
        target: Theme
        function onActualVariantChanged() { root.rebuildPage() }
    }
    MainWindowInput {
        window: root
        viewModel: root.viewModel
    }
    Shortcut {
        sequence: "Alt+Left"
        enabled: root.viewModel.canGoBack
        onActivated: root.viewModel.goBackCommand.execute()
    }
    Shortcut {
        sequence: "Alt+Right"
        enabled: root.viewModel.canGoForward
        onActivated: root.viewModel.goForwardCommand.execute()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // The navigation column.
        Item {
            Layout.preferredWidth: 232
            Layout.fillHeight: true

            ColumnLayout {
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.topMargin: 18
                anchors.rightMargin: 14
                anchors.bottomMargin: 22
                spacing: 0

                RowLayout {
                    Layout.leftMargin: 10
                    Layout.bottomMargin: 14
                    spacing: 10

                    SvgPicture {
                        objectName: "appMark"
                        source: "qrc:/Quintavel/assets/icon.svg"
                        Layout.preferredWidth: 28
                        Layout.preferredHeight: 28
                    }
                    StyledText {
                        text: "Quintavel"
                        font.weight: Font.DemiBold
                        font.pixelSize: 17
                        Layout.alignment: Qt.AlignVCenter
                    }
                }

                RowLayout {
                    Layout.leftMargin: 8
                    Layout.bottomMargin: 18
                    spacing: 4

                    StyledButton {
                        objectName: "backButton"
                        classes: "ghost"
                        text: "\u2190"
                        leftPadding: 10
                        rightPadding: 10
                        topPadding: 4
                        bottomPadding: 4
                        enabled: root.viewModel.canGoBack
                        onClicked: root.viewModel.goBackCommand.execute()
                        B.ToolTip.visible: hovered
                        B.ToolTip.text: "Back (Alt+Left)"
                    }
                    StyledButton {
                        objectName: "forwardButton"
                        classes: "ghost"
                        text: "\u2192"
                        leftPadding: 10
                        rightPadding: 10
                        topPadding: 4
                        bottomPadding: 4
                        enabled: root.viewModel.canGoForward
                        onClicked: root.viewModel.goForwardCommand.execute()
                        B.ToolTip.visible: hovered
                        B.ToolTip.text: "Forward (Alt+Right)"
                    }
                    StyledButton {
                        objectName: "endPauseButton"
                        classes: "soft"
                        text: "End pause"
                        leftPadding: 12
                        rightPadding: 12
                        topPadding: 4
                        bottomPadding: 4
                        Layout.leftMargin: 8
                        visible: root.viewModel.isPaused
                        onClicked: root.viewModel.endPauseCommand.execute()
                        B.ToolTip.visible: hovered
                        B.ToolTip.text: "All rules are paused"
                    }
                }

                NavList {
                    id: nav
                    objectName: "Nav"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    model: root.viewModel.navigationItems
                    currentIndex: -1
                    onActivated: index => {
                        const key = root.viewModel.navigationItems.keyAt(index)
                        if (!root.syncingSelection && key !== "" && nav.lastSelected !== index)
                            root.viewModel.selectFromNavigation(key)
                        nav.lastSelected = index
                        root.viewModel.onNavClick(key)
                    }
                    // The row selected last, by a click or by selectNav: a click on it changes no selection.
                    property int lastSelected: -1
                }
            }
        }

        // The page column.
        Sheet {
            Layout.fillWidth: true
            Layout.fillHeight: true

            PageTemplateHost {
                id: pageHost
                objectName: "PageHost"
                anchors.fill: parent
                content: root.viewModel.current
            }
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Quintavel

// What covers a monitor during a full-screen warning or block: the top bar (the reason, the time left
// and its progress at the left, a quote in the middle, the ways out and the emergency hint at the
// right) and the focus panel below it. Laid out for 1920 × 1080; `contentScale` (set when the window
// is placed on a monitor) shrinks the whole of it uniformly.
Item {
    id: root
    objectName: "Root"

    property BlockScreenViewModel viewModel: null
    // The ways out, shown at the right end of the top bar.
    property Item waysOut: null
    property real contentScale: 1.0
    readonly property alias topBar: topBar
    readonly property alias focusHost: focusHost

    onWaysOutChanged: if (waysOut) waysOut.parent = waysOutHolder

    Item {
        id: contentScaler
        objectName: "ContentScaler"
        width: root.width / root.contentScale
        height: root.height / root.contentScale
        transform: Scale { xScale: root.contentScale; yScale: root.contentScale }

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: 32
            anchors.rightMargin: 32
            anchors.topMargin: 20
            anchors.bottomMargin: 20
            spacing: 16

            GridLayout {
                id: topBar
                objectName: "TopBar"
                readonly property bool solo: root.viewModel ? root.viewModel.statusCentered : false
                // The two side columns share one width so that the quote stays centred.
                readonly property real side: Math.min(700, Math.max(status.implicitWidth, right.implicitWidth))
                // As wide as the picture and its lists below, when a picture shows.
                property real minimumWidth: 0
                columns: 3
                columnSpacing: 0
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.max(minimumWidth, implicitWidth)
                Layout.maximumWidth: parent.width

                ColumnLayout {
                    id: status
                    objectName: "Status"
                    spacing: 4
                    Layout.column: 0
                    Layout.columnSpan: topBar.solo ? 3 : 1
                    Layout.preferredWidth: topBar.solo ? -1 : topBar.side
                    Layout.maximumWidth: 700
                    Layout.alignment: topBar.solo ? Qt.AlignHCenter | Qt.AlignVCenter : Qt.AlignLeft | Qt.AlignVCenter

                    StyledText {
                        objectName: "Reason"
                        classes: "h3"
                        visible: root.viewModel ? root.viewModel.reasonVisible : false
                        text: root.viewModel ? root.viewModel.reason : ""
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                        Layout.maximumWidth: 700
                        horizontalAlignment: topBar.solo ? Text.AlignHCenter : Text.AlignLeft
                    }
                    StyledText {
                        objectName: "ReasonDetail"
                        classes: "muted"
                        visible: root.viewModel ? root.viewModel.reasonDetailVisible : false
                        NumberText.sentence: root.viewModel ? root.viewModel.reasonDetail : ""
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                        Layout.maximumWidth: 700
                        horizontalAlignment: topBar.solo ? Text.AlignHCenter : Text.AlignLeft
                    }
                    RowLayout {
                        spacing: 20
                        Layout.alignment: topBar.solo ? Qt.AlignHCenter : Qt.AlignLeft
                        StyledText {
                            objectName: "Countdown"
                            classes: "display accent"
                            font.pixelSize: 36
                            visible: root.viewModel ? root.viewModel.timeVisible : false
                            NumberText.figure: root.viewModel ? root.viewModel.countdownText : ""
                            Layout.alignment: Qt.AlignVCenter
                        }
                        StyledProgressBar {
                            objectName: "Progress"
                            visible: root.viewModel ? root.viewModel.progressVisible : false
                            from: 0
                            to: 1
                            value: root.viewModel ? root.viewModel.countdownFraction : 0
                            Layout.preferredWidth: 240
                            Layout.preferredHeight: 8
                            Layout.minimumHeight: 8
                            Layout.alignment: Qt.AlignVCenter
                        }
                    }
                }

                StyledText {
                    objectName: "Quote"
                    visible: root.viewModel ? root.viewModel.focus.hasQuote : false
                    text: root.viewModel ? root.viewModel.focus.quote : ""
                    font.pixelSize: 20
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    Layout.column: 1
                    Layout.fillWidth: true
                    Layout.minimumWidth: 300
                    Layout.maximumWidth: 720 + 64
                    Layout.leftMargin: 32
                    Layout.rightMargin: 32
                    Layout.alignment: Qt.AlignCenter
                }

                ColumnLayout {
                    id: right
                    objectName: "WaysOutColumn"
                    visible: root.viewModel ? root.viewModel.waysOutVisible : false
                    spacing: 8
                    Layout.column: 2
                    Layout.preferredWidth: topBar.side
                    Layout.maximumWidth: 700
                    Layout.alignment: Qt.AlignRight | Qt.AlignVCenter

                    Item {
                        id: waysOutHolder
                        implicitWidth: root.waysOut ? root.waysOut.implicitWidth : 0
                        implicitHeight: root.waysOut ? root.waysOut.implicitHeight : 0
                        Layout.alignment: Qt.AlignRight
                    }
                    StyledText {
                        objectName: "EmergencyHint"
                        classes: "faint"
                        visible: root.viewModel ? root.viewModel.emergencyHintVisible : false
                        NumberText.sentence: root.viewModel ? root.viewModel.emergencyHint : ""
                        Layout.alignment: Qt.AlignRight
                    }
                }
            }

            FocusPanelView {
                id: focusHost
                objectName: "FocusHost"
                visible: root.viewModel ? root.viewModel.focusVisible : false
                viewModel: root.viewModel ? root.viewModel.focus : null
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
    }

    // The top bar as wide as the picture with its lists; the lists no taller than the picture.
    Binding {
        target: topBar
        property: "minimumWidth"
        value: focusHost.pictureShown && focusHost.pictureFrame.height > 0 ? focusHost.contentFrame.width : 0
    }
    Binding {
        target: focusHost.listsColumn
        property: "heightCap"
        value: focusHost.pictureShown && focusHost.pictureFrame.height > 0 && focusHost.beside
            ? focusHost.pictureFrame.height : Infinity
    }
}

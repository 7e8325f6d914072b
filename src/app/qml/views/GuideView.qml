import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import QtQuick.Shapes
import Quintavel

// The guide card on the home page: the slide texts, the progress segments and four round buttons on
// the left; the stage with the intro and promise overlays on the right; a play disc over the card
// while the tour is paused. Always 16:9. While the card is on screen a 16 ms timer feeds the guide
// the real time since its last tick; the tour pauses whenever the card leaves the screen or its
// window is hidden or minimised, and nothing resumes it by itself.
Item {
    id: guide

    property GuideViewModel viewModel: null
    readonly property var pal: Style.colors(guide)
    readonly property color ink: "#F2F4F7"
    readonly property color soft: "#B6BAC4"
    readonly property bool attached: guide.visible && guide.Window.window !== null
    readonly property string monoFamily: {
        const families = Qt.fontFamilies()
        for (const name of ["Cascadia Mono", "Consolas"]) {
            if (families.indexOf(name) >= 0)
                return name
        }
        return "monospace"
    }

    // 20 x 20 design grid.
    readonly property string playPath: "M7,4.5 L15.5,10 L7,15.5 Z"
    readonly property string pausePath: "M7,5 V15 M13,5 V15"
    readonly property string speakerPath: "M3.5,8 H6.5 L10.5,4.8 V15.2 L6.5,12 H3.5 Z M13.2,7.2 C14.6,8.6 14.6,11.4 13.2,12.8 M15.4,5.2 C18,7.8 18,12.2 15.4,14.8"
    readonly property string speakerOffPath: "M3.5,8 H6.5 L10.5,4.8 V15.2 L6.5,12 H3.5 Z M13.5,8 L17.5,12 M17.5,8 L13.5,12"
    readonly property string checkPath: "M5,10.5 L8.5,14 L15,6.5"

    implicitHeight: AspectRatioConverter.convert(width)

    function stagePressed() {
        if (guide.viewModel)
            guide.viewModel.togglePlayCommand.execute()
    }

    // A path of the design grid drawn at the item's size: stroked, or filled when a fill is given.
    component GridPath: Shape {
        id: shape
        property string path
        property color stroke: "transparent"
        property real thickness: 1.7
        property color fill: "transparent"
        implicitWidth: 20
        implicitHeight: 20
        ShapePath {
            strokeColor: shape.stroke
            strokeWidth: shape.stroke.a > 0 ? shape.thickness : -1
            fillColor: shape.fill
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            scale: Qt.size(shape.width / 20, shape.height / 20)
            PathSvg { path: shape.path }
        }
    }

    component RoundButton: B.Button {
        id: round
        property string tip
        implicitWidth: 40
        implicitHeight: 40
        padding: 0
        hoverEnabled: true
        opacity: enabled ? 1 : 0.35
        B.ToolTip.visible: hovered && tip !== ""
        B.ToolTip.text: tip
        B.ToolTip.delay: 500
        background: Rectangle { radius: 20; color: round.hovered ? "#38FFFFFF" : "#1FFFFFFF" }
    }

    Timer {
        id: clock
        property double last: 0
        interval: 16
        repeat: true
        running: guide.attached && guide.viewModel !== null
        onRunningChanged: {
            last = Date.now()
            if (!running && guide.viewModel)
                guide.viewModel.pause()
        }
        onTriggered: {
            const now = Date.now()
            const seconds = (now - last) / 1000
            last = now
            guide.viewModel.advance(seconds)
        }
    }

    Connections {
        target: guide.Window.window
        ignoreUnknownSignals: true
        function onVisibilityChanged(visibility) {
            if ((visibility === Window.Hidden || visibility === Window.Minimized) && guide.viewModel)
                guide.viewModel.pause()
        }
    }

    Component.onDestruction: {
        if (guide.viewModel)
            guide.viewModel.pause()
    }

    Rectangle {
        id: card
        objectName: "GuideCard"
        width: guide.width
        height: AspectRatioConverter.convert(guide.width)
        radius: 18
        color: guide.pal.Scrim
        clip: true

        RowLayout {
            anchors.fill: parent
            spacing: 0

            Item {
                Layout.preferredWidth: 300
                Layout.fillHeight: true

                ColumnLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 28
                    anchors.topMargin: 26
                    anchors.rightMargin: 8
                    anchors.bottomMargin: 18
                    spacing: 0

                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.alignment: Qt.AlignVCenter
                        spacing: 0
                        Item { Layout.fillHeight: true }
                        Text {
                            objectName: "GuideKicker"
                            Layout.fillWidth: true
                            text: guide.viewModel ? guide.viewModel.kickerText : ""
                            textFormat: Text.PlainText
                            font.family: guide.monoFamily
                            font.pixelSize: 13
                            font.letterSpacing: 2
                            color: guide.pal.Accent
                        }
                        Text {
                            objectName: "GuideTitle"
                            Layout.fillWidth: true
                            Layout.topMargin: 10
                            text: guide.viewModel ? guide.viewModel.current.title : ""
                            textFormat: Text.PlainText
                            font.family: Theme.displayFont
                            font.pixelSize: 30
                            font.weight: Font.DemiBold
                            color: guide.ink
                            wrapMode: Text.Wrap
                        }
                        Text {
                            objectName: "GuideSubtitle"
                            Layout.fillWidth: true
                            Layout.topMargin: 10
                            text: guide.viewModel ? guide.viewModel.current.subtitle : ""
                            textFormat: Text.PlainText
                            font.family: Theme.bodyFont
                            font.pixelSize: 15
                            color: guide.soft
                            wrapMode: Text.Wrap
                        }
                        Item { Layout.fillHeight: true }
                    }

                    Row {
                        spacing: 3
                        Repeater {
                            model: guide.viewModel ? guide.viewModel.steps : null
                            delegate: B.Button {
                                id: seg
                                required property var item
                                objectName: "GuideStep" + item.index
                                topPadding: 9
                                bottomPadding: 9
                                leftPadding: 0
                                rightPadding: 0
                                hoverEnabled: true
                                B.ToolTip.visible: hovered
                                B.ToolTip.text: item.title
                                B.ToolTip.delay: 500
                                background: Item {}
                                onClicked: guide.viewModel.goToCommand.execute(item.index)
                                HoverHandler { cursorShape: Qt.PointingHandCursor }
                                contentItem: Rectangle {
                                    implicitWidth: 15
                                    implicitHeight: 5
                                    radius: 3
                                    color: seg.hovered ? "#8CFFFFFF" : seg.item.isCurrent ? "#6BFFFFFF" : "#2EFFFFFF"
                                    Rectangle {
                                        width: parent.width * Math.max(0, Math.min(1, seg.item.fill))
                                        height: parent.height
                                        radius: 3
                                        visible: width > 0
                                        color: guide.pal.Accent
                                    }
                                }
                            }
                        }
                    }

                    Row {
                        Layout.topMargin: 8
                        spacing: 8
                        RoundButton {
                            objectName: "GuidePrevious"
                            tip: "Previous"
                            enabled: guide.viewModel !== null && guide.viewModel.canGoBack
                            onClicked: guide.viewModel.previousCommand.execute()
                            contentItem: Item {
                                IconPath { anchors.centerIn: parent; width: 20; height: 20; icon: "IconChevronLeft"; color: guide.ink; strokeThickness: 1.7 }
                            }
                        }
                        RoundButton {
                            objectName: "GuideNext"
                            tip: "Next"
                            enabled: guide.viewModel !== null && guide.viewModel.canGoForward
                            onClicked: guide.viewModel.nextCommand.execute()
                            contentItem: Item {
                                IconPath { anchors.centerIn: parent; width: 20; height: 20; icon: "IconChevronRight"; color: guide.ink; strokeThickness: 1.7 }
                            }
                        }
                        RoundButton {
                            objectName: "GuidePlay"
                            tip: "Play or pause"
                            onClicked: guide.viewModel.togglePlayCommand.execute()
                            contentItem: Item {
                                GridPath {
                                    anchors.centerIn: parent
                                    width: 20
                                    height: 20
                                    visible: !(guide.viewModel && guide.viewModel.isPlaying)
                                    path: guide.playPath
                                    stroke: guide.ink
                                    fill: guide.ink
                                }
                                GridPath {
                                    anchors.centerIn: parent
                                    width: 20
                                    height: 20
                                    visible: guide.viewModel !== null && guide.viewModel.isPlaying
                                    path: guide.pausePath
                                    stroke: guide.ink
                                }
                            }
                        }
                        RoundButton {
                            objectName: "GuideVoice"
                            tip: "Voice-over on or off"
                            onClicked: guide.viewModel.toggleMuteCommand.execute()
                            contentItem: Item {
                                GridPath {
                                    anchors.centerIn: parent
                                    width: 20
                                    height: 20
                                    visible: !(guide.viewModel && guide.viewModel.isMuted)
                                    path: guide.speakerPath
                                    stroke: guide.ink
                                }
                                GridPath {
                                    anchors.centerIn: parent
                                    width: 20
                                    height: 20
                                    visible: guide.viewModel !== null && guide.viewModel.isMuted
                                    path: guide.speakerOffPath
                                    stroke: guide.ink
                                }
                            }
                        }
                    }
                }
            }

            Item {
                objectName: "GuideStageArea"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 8
                Layout.topMargin: 14
                Layout.rightMargin: 14
                Layout.bottomMargin: 14

                GuideStage {
                    id: stage
                    objectName: "GuideStage"
                    anchors.fill: parent
                    seconds: guide.viewModel ? guide.viewModel.elapsedSeconds : 0
                    Binding on slide {
                        when: guide.viewModel !== null
                        value: guide.viewModel ? guide.viewModel.current : stage.slide
                    }
                }

                Column {
                    objectName: "GuideIntro"
                    anchors.centerIn: parent
                    spacing: 14
                    visible: guide.viewModel !== null && guide.viewModel.isIntroSlide
                    SvgPicture {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 120
                        height: 120
                        source: ":/Quintavel/assets/icon.svg"
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Quintavel"
                        font.family: Theme.displayFont
                        font.pixelSize: 44
                        font.weight: Font.DemiBold
                        color: guide.ink
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Make room for what matters"
                        font.family: Theme.bodyFont
                        font.pixelSize: 18
                        color: guide.soft
                        horizontalAlignment: Text.AlignHCenter
                    }
                }

                // Scaled down to fit, never up.
                Item {
                    objectName: "GuidePromise"
                    anchors.fill: parent
                    anchors.margins: 40
                    visible: guide.viewModel !== null && guide.viewModel.isPromiseSlide
                    Grid {
                        id: promises
                        anchors.centerIn: parent
                        columns: 2
                        scale: Math.min(1, parent.width / Math.max(1, width), parent.height / Math.max(1, height))
                        Repeater {
                            model: ["100% free", "Works offline", "0 tracking", "No ads"]
                            delegate: Item {
                                required property string modelData
                                width: promises.tileWidth
                                height: tile.height + 12
                                Rectangle {
                                    id: tile
                                    x: 6
                                    y: 6
                                    width: parent.width - 12
                                    height: tileRow.implicitHeight + 40
                                    radius: 16
                                    color: "#1AFFFFFF"
                                    Row {
                                        id: tileRow
                                        x: 26
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: 14
                                        GridPath {
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: 26
                                            height: 26
                                            path: guide.checkPath
                                            stroke: guide.pal.Accent
                                            thickness: 2.4
                                        }
                                        Text {
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: modelData
                                            font.family: Theme.bodyFont
                                            font.pixelSize: 22
                                            font.weight: Font.DemiBold
                                            color: guide.ink
                                        }
                                    }
                                }
                            }
                        }
                        // The widest tile's width, so the grid's columns are even.
                        readonly property real tileWidth: 26 + 26 + 14 + promiseMeasure.width + 26 + 12
                        TextMetrics {
                            id: promiseMeasure
                            font.family: Theme.bodyFont
                            font.pixelSize: 22
                            font.weight: Font.DemiBold
                            text: "Works offline"
                        }
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onReleased: guide.stagePressed()
                }
            }
        }

        Rectangle {
            objectName: "GuidePlayDisc"
            anchors.centerIn: parent
            width: 96
            height: 96
            radius: 48
            color: "#99000000"
            visible: !(guide.viewModel && guide.viewModel.isPlaying)
            GridPath {
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: 3
                width: 38
                height: 38
                path: guide.playPath
                fill: "#F2FFFFFF"
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onReleased: guide.stagePressed()
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import QtQuick.Shapes
import Quintavel

// The landing page: the product name, the dashboard of enabled settings, the place of the guide card,
// how it works, the privacy promises, the recipe call-out and the questions. Every link goes through
// the view model's open command with a page key.
Item {
    id: page

    property HomePageViewModel viewModel: null
    readonly property var pal: Style.colors(page)
    // The width the content column gets from the page's width (a real, as the ratio converter takes).
    readonly property real columnWidth: Math.min(body.Layout.maximumWidth, Math.max(body.Layout.minimumWidth, frame.width))

    function open(key) {
        if (page.viewModel)
            page.viewModel.openCommand.execute(key)
    }

    // A stroked outline of the page's own icons (20 x 20 path units).
    component OutlineIcon: Shape {
        id: outline
        property string path
        property color stroke: page.pal.Text
        implicitWidth: 26
        implicitHeight: 26
        ShapePath {
            strokeColor: outline.stroke
            strokeWidth: Theme.iconStrokeThickness
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            scale: Qt.size(outline.width / 20, outline.height / 20)
            PathSvg { path: outline.path }
        }
    }

    component StepCard: B.Button {
        id: card
        property string key
        property string glyph
        property string heading
        property var lines: []
        property string tone: ""
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.fillHeight: true
        Layout.minimumHeight: 150
        padding: 16
        hoverEnabled: true
        onClicked: page.open(key)
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        background: Rectangle { radius: 14; color: card.hovered ? page.pal.Surface2 : page.pal.Surface }
        contentItem: ColumnLayout {
            spacing: 10
            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: 12
                color: card.tone === "warn" ? page.pal.AccentSoft : card.tone === "block" ? page.pal.DangerSoft : page.pal.Surface2
                IconPath {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    icon: card.glyph
                    color: card.tone === "warn" ? page.pal.AccentInk : card.tone === "block" ? page.pal.Danger : page.pal.Text
                }
            }
            StyledText {
                classes: "h2"
                text: card.heading
                color: card.tone === "warn" ? page.pal.AccentInk : card.tone === "block" ? page.pal.Danger : page.pal.Text
            }
            ColumnLayout {
                spacing: 3
                Repeater {
                    model: card.lines
                    delegate: StyledText { required property string modelData; classes: "faint"; text: modelData }
                }
            }
            Item { Layout.fillHeight: true }
        }
    }

    component StepArrow: IconPath {
        icon: "IconChevronRight"
        width: 16
        height: 16
        Layout.leftMargin: 7
        Layout.rightMargin: 7
        Layout.alignment: Qt.AlignVCenter
        color: page.pal.Faint
    }

    // A column, not a layout: its wrapped text's height follows the width the row gives it, which a
    // nested layout, asked while the row places it, would keep at the height of its first width.
    component Promise: Column {
        id: promise
        property string path
        property string headline
        property string sub
        spacing: 7
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        OutlineIcon { anchors.horizontalCenter: parent.horizontalCenter; path: promise.path; stroke: page.pal.AccentInk }
        StyledText { classes: "setting"; font.pixelSize: 14; width: promise.width; horizontalAlignment: Text.AlignHCenter; text: promise.headline }
        StyledText { classes: "faint"; width: promise.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: promise.sub }
    }

    component Question: ColumnLayout {
        id: question
        property string ask
        property string answer
        property bool last: false
        spacing: 0
        Layout.fillWidth: true
        B.Button {
            id: toggle
            checkable: true
            Layout.fillWidth: true
            leftPadding: 4
            rightPadding: 4
            topPadding: 13
            bottomPadding: 13
            hoverEnabled: true
            background: Item {}
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            contentItem: RowLayout {
                StyledText {
                    Layout.fillWidth: true
                    text: question.ask
                    font.pixelSize: 15
                    font.weight: Font.Medium
                    color: toggle.hovered ? page.pal.AccentInk : page.pal.Text
                    wrapMode: Text.Wrap
                }
                IconPath {
                    icon: toggle.checked ? "IconChevronUp" : "IconChevronDown"
                    width: 16
                    height: 16
                    color: page.pal.Muted
                }
            }
        }
        StyledText {
            visible: toggle.checked
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.rightMargin: 40
            Layout.bottomMargin: 14
            color: page.pal.Muted
            wrapMode: Text.Wrap
            text: question.answer
        }
        Rectangle {
            visible: !question.last
            Layout.fillWidth: true
            implicitHeight: 1
            color: page.pal.Line
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageHead {
            Layout.fillWidth: true
            RowLayout {
                spacing: 14
                StyledText { classes: "h1"; Layout.alignment: Qt.AlignVCenter; text: "Quintavel" }
                StyledText { classes: "intro muted"; Layout.alignment: Qt.AlignVCenter; wrapMode: Text.NoWrap; text: "Your hours, your rules." }
            }
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: body.implicitHeight + 26 + 44
            ScrollMemory.enabled: true
            B.ScrollBar.vertical: B.ScrollBar { policy: B.ScrollBar.AsNeeded }

            ColumnLayout {
                id: frame
                x: 34
                y: 26
                width: Math.max(0, scroller.width - 34 - 46)

                PageColumn {
                    id: body
                    spacing: 30

                    DashboardView {
                        objectName: "Dashboard"
                        Layout.fillWidth: true
                        viewModel: page.viewModel ? page.viewModel.dashboard : null
                    }

                    GuideView {
                        objectName: "Guide"
                        Layout.fillWidth: true
                        // The card is 16:9 of the content column. Its height follows the width the
                        // column gets from the page, not the card's own width: that one is set while
                        // the column lays out its rows, and a height that changes then leaves the
                        // column for good with the height of the width before, the sections below
                        // sliding under the card.
                        implicitHeight: AspectRatioConverter.convert(page.columnWidth)
                        viewModel: page.viewModel ? page.viewModel.guide : null
                        visible: viewModel !== null
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 16
                        StyledText { classes: "h3"; text: "How it works" }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            StepCard { key: "usage"; glyph: "IconScreen"; heading: "Track"; lines: ["Apps & sites counted", "Idle time skipped"] }
                            StepArrow {}
                            StepCard { key: "continuous"; glyph: "IconClock"; heading: "Limit"; lines: ["Daily cap", "Session length", "Per-app limits"] }
                            StepArrow {}
                            StepCard { key: "rules"; glyph: "IconBell"; heading: "Warn"; tone: "warn"; lines: ["Small popup", "Full-screen warning", "Snooze if allowed"] }
                            StepArrow {}
                            StepCard { key: "blockscreen"; glyph: "IconBan"; heading: "Block"; tone: "block"; lines: ["Full screen till time's up", "End early if allowed", "Shows goals & to-dos"] }
                        }
                        RowLayout {
                            Layout.alignment: Qt.AlignHCenter
                            spacing: 5
                            StyledText { classes: "faint"; Layout.alignment: Qt.AlignVCenter; text: "Also:" }
                            StyledButton { classes: "link"; text: "Manual block"; onClicked: page.open("manualblock") }
                            StyledText { classes: "faint"; Layout.alignment: Qt.AlignVCenter; text: "for instant focus  \u00B7" }
                            StyledButton { classes: "link"; text: "Exclusions"; onClicked: page.open("exclusions") }
                            StyledText { classes: "faint"; Layout.alignment: Qt.AlignVCenter; text: "for apps never counted" }
                        }
                    }

                    Card {
                        Layout.fillWidth: true
                        ColumnLayout {
                            width: parent.width
                            spacing: 20
                            RowLayout {
                                spacing: 16
                                Rectangle {
                                    implicitWidth: 52
                                    implicitHeight: 52
                                    radius: 16
                                    color: page.pal.AccentSoft
                                    IconPath { anchors.centerIn: parent; width: 26; height: 26; icon: "IconShield"; color: page.pal.AccentInk }
                                }
                                ColumnLayout {
                                    spacing: 2
                                    Layout.alignment: Qt.AlignVCenter
                                    StyledText { classes: "h3"; text: "Stays on this PC" }
                                    StyledText { classes: "muted"; text: "Your data never leaves your computer." }
                                }
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                Promise { path: "M10,3.5 A3,3 0 1 0 10,9.5 A3,3 0 1 0 10,3.5 Z M4.5,16.8 C4.5,13.4 7,11.5 10,11.5 C13,11.5 15.5,13.4 15.5,16.8"; headline: "No account"; sub: "Nothing to sign up" }
                                Promise { path: "M6,15 A3.5,3.5 0 0 1 6.5,8 A4.5,4.5 0 0 1 14.8,9 A3,3 0 0 1 14.3,15 Z"; headline: "No cloud"; sub: "Stored on your disk" }
                                Promise { path: "M2.5,10 C4.5,6.2 7,4.5 10,4.5 C13,4.5 15.5,6.2 17.5,10 C15.5,13.8 13,15.5 10,15.5 C7,15.5 4.5,13.8 2.5,10 Z M10,7.4 A2.6,2.6 0 1 0 10,12.6 A2.6,2.6 0 1 0 10,7.4 Z"; headline: "No tracking"; sub: "Nobody is watching" }
                                Promise { path: "M3,7.5 C7,3.8 13,3.8 17,7.5 M5.5,10.3 C8,7.9 12,7.9 14.5,10.3 M8,13 C9,12.1 11,12.1 12,13 M10,15.6 H10.1"; headline: "Works offline"; sub: "No connection needed" }
                            }
                        }
                    }

                    Card {
                        Layout.fillWidth: true
                        RowLayout {
                            width: parent.width
                            spacing: 0
                            Badge {
                                implicitWidth: 44
                                implicitHeight: 44
                                Layout.alignment: Qt.AlignVCenter
                                IconPath { anchors.centerIn: parent; width: 22; height: 22; icon: "IconList"; color: page.pal.AccentInk }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                Layout.leftMargin: 16
                                Layout.rightMargin: 16
                                Layout.alignment: Qt.AlignVCenter
                                spacing: 2
                                StyledText { classes: "h3"; Layout.fillWidth: true; text: "Not sure where to start?" }
                                StyledText { classes: "muted"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: "Set everything up from a ready-made recipe." }
                            }
                            StyledButton { classes: "primary"; Layout.alignment: Qt.AlignVCenter; text: "Try a recipe"; onClicked: page.open("recipes") }
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        StyledText { classes: "h3"; text: "Questions" }
                        Card {
                            Layout.fillWidth: true
                            leftPadding: 20
                            rightPadding: 20
                            topPadding: 6
                            bottomPadding: 6
                            ColumnLayout {
                                width: parent.width
                                spacing: 0
                                Question { objectName: "Faq1"; ask: "Where is my data?"; answer: "One file on this PC. General \u203A Your data shows where. Nothing leaves your computer." }
                                Question { objectName: "Faq2"; ask: "Can it block me with no way out?"; answer: "No. End a block early by typing its sentence, or use the emergency shake. You can also pause everything once a day." }
                                Question { objectName: "Faq3"; ask: "What counts as screen time?"; answer: "Only active use. Step away for a few minutes and it stops counting until you're back." }
                                Question { objectName: "Faq4"; ask: "Do website rules work in every browser?"; answer: "Works in your browser. Tested in Firefox and Vivaldi." }
                                Question { objectName: "Faq5"; ask: "How do I pause everything?"; answer: "Open General and click Pause all rules. One pause a day, up to 30 minutes." }
                                Question { objectName: "Faq6"; ask: "How do I remove my data?"; answer: "Close the app, then delete its data folder. General \u203A Your data opens it."; last: true }
                            }
                        }
                    }
                }
            }
        }
    }
}

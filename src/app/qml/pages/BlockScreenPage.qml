import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import Quintavel

// "Block screen": seven switches for what the block screen shows, each saved as it flips, and below
// them the real block screen laid out at 1920 × 1080 and scaled into a 16:9 frame, always in the dark
// theme, as the preview.
Item {
    id: page

    property BlockScreenPageViewModel viewModel: null
    readonly property var pal: Style.colors(page)
    readonly property string pageTypeName: "BlockScreenPage"

    Component.onCompleted: SavedIndicator.wire(page, savedTick)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageHead {
            Layout.fillWidth: true
            RowLayout {
                width: parent.width
                StyledText {
                    classes: "h1"
                    text: "Block screen"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                }
                RowLayout {
                    spacing: 10
                    Layout.alignment: Qt.AlignVCenter
                    StyledText {
                        objectName: "Status"
                        classes: "muted"
                        NumberText.sentence: page.viewModel ? page.viewModel.status : ""
                        Layout.alignment: Qt.AlignVCenter
                    }
                    SavedTick {
                        id: savedTick
                        objectName: "SavedTick"
                        Layout.alignment: Qt.AlignVCenter
                    }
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
                    spacing: 28

                    IntroRow {
                        Layout.fillWidth: true
                        text: "Choose what the block screen shows."
                        root: FlowStep {
                            text: "Any block or break"
                            icon: "IconBan"
                            tone: 2
                            FlowStep {
                                text: "This one screen"
                                icon: "IconScreen"
                                FlowStep { text: "Reason, time left"; icon: "IconClock" }
                                FlowStep { text: "Picture, quote"; icon: "IconImage" }
                                FlowStep { text: "To-dos, goals"; icon: "IconCheckSquare" }
                            }
                        }
                    }

                    SettingCard {
                        objectName: "SwitchCard"
                        Layout.fillWidth: true
                        icon: "IconScreen"
                        title: "On the screen"
                        guidance: "Switch any part off. Preview follows below."

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Repeater {
                                model: [
                                    { key: "showReason", title: "Reason line", text: "Names why the block is up." },
                                    { key: "showTime", title: "Time left", text: "A countdown to when it lifts." },
                                    { key: "showProgressBar", title: "Progress bar", text: "The same wait, as a bar." },
                                    { key: "showImage", title: "Image", text: "A calm picture, filling the screen." },
                                    { key: "showQuote", title: "Quote", text: "One line from your quotes." },
                                    { key: "showTodos", title: "To-do list", text: "What you could be doing instead." },
                                    { key: "showGoals", title: "Goals", text: "Notes on why this matters." }
                                ]
                                delegate: ColumnLayout {
                                    id: switchRow
                                    required property var modelData
                                    required property int index
                                    Layout.fillWidth: true
                                    spacing: 0
                                    RuleLine {
                                        visible: switchRow.index > 0
                                        Layout.fillWidth: true
                                    }
                                    SettingsRow {
                                        tall: true
                                        Layout.fillWidth: true
                                        ColumnLayout {
                                            spacing: 2
                                            Layout.fillWidth: true
                                            Layout.alignment: Qt.AlignVCenter
                                            StyledText {
                                                classes: "setting"
                                                text: switchRow.modelData.title
                                                Layout.fillWidth: true
                                            }
                                            StyledText {
                                                classes: "muted"
                                                text: switchRow.modelData.text
                                                Layout.fillWidth: true
                                            }
                                        }
                                        OnOffSwitch {
                                                                                        objectName: switchRow.modelData.key
                                            Layout.alignment: Qt.AlignVCenter
                                            checked: page.viewModel ? page.viewModel[switchRow.modelData.key] : false
                                            onToggled: {
                                                page.viewModel[switchRow.modelData.key] = checked
                                                checked = Qt.binding(() => page.viewModel
                                                    ? page.viewModel[switchRow.modelData.key] : false)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 10

                        StyledText {
                            classes: "label"
                            text: "PREVIEW"
                            color: page.pal.Faint
                        }
                        // The preview keeps the dark theme whatever the program's theme.
                        Item {
                            id: previewScope
                            // Theme.Dark as a literal, set before the bindings below read it.
                            readonly property int themeVariant: 1
                            readonly property var darkPal: Style.colors(previewScope)
                            Layout.fillWidth: true
                            implicitHeight: previewFrame.height

                            Rectangle {
                                id: previewFrame
                                objectName: "PreviewFrame"
                                width: parent.width
                                height: width > 0 ? width * 0.5625 : 0
                                radius: 14
                                clip: true
                                color: previewScope.darkPal.Scrim

                                BlockScreenView {
                                    objectName: "PreviewContent"
                                    anchors.fill: parent
                                    contentScale: previewFrame.width > 0 ? previewFrame.width / 1920 : 1
                                    viewModel: page.viewModel ? page.viewModel.preview : null
                                }
                            }
                        }
                        StyledText {
                            classes: "faint"
                            text: "Snooze, the sentence, and the shake show on the real block."
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                    }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import Quintavel

// "Manual block": start a block of everything now, set how long it lasts, record the keyboard shortcut
// that starts it from this window, and choose whether typing a sentence ends it early. Every change is
// saved at once. The shortcut recorder takes the next key press on the page, with the modifiers held.
Item {
    id: page

    property ManualBlockPageViewModel viewModel: null
    readonly property var pal: Style.colors(page)
    readonly property string pageTypeName: "ManualBlockPage"

    Component.onCompleted: SavedIndicator.wire(page, savedTick)

    ShortcutRecorder {
        id: recorder
        target: page
        onRecorded: gesture => {
            if (page.viewModel)
                page.viewModel.keyboardShortcut = gesture
        }
    }

    // "Block now" can run while no confirmation of an earlier click is open.
    QtObject {
        id: blockNowState
        property int revision: 0
        readonly property bool canExecute: revision >= 0 && page.viewModel !== null
            && page.viewModel.blockNowCommand.canExecute()
        readonly property Connections watch: Connections {
            target: page.viewModel ? page.viewModel.blockNowCommand : null
            function onCanExecuteChanged() { ++blockNowState.revision }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageHead {
            Layout.fillWidth: true
            RowLayout {
                width: parent.width
                StyledText {
                    classes: "h1"
                    text: "Manual block"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                }
                RowLayout {
                    spacing: 10
                    Layout.alignment: Qt.AlignVCenter
                    StyledText {
                        objectName: "Status"
                        classes: "muted"
                        visible: text !== ""
                        NumberText.sentence: page.viewModel ? page.viewModel.status : ""
                        Layout.alignment: Qt.AlignVCenter
                    }
                    SavedTick {
                        id: savedTick
                        objectName: "SavedTick"
                        Layout.alignment: Qt.AlignVCenter
                    }
                    StyledButton {
                        objectName: "BlockNow"
                        classes: "primary"
                        text: "Block now"
                        Layout.alignment: Qt.AlignVCenter
                        enabled: blockNowState.canExecute
                        onClicked: page.viewModel.blockNowCommand.execute()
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
                    spacing: 18

                    IntroRow {
                        Layout.fillWidth: true
                        text: "Block everything for a set time."
                        root: FlowStep {
                            text: "Set a length"
                            icon: "IconClock"
                            FlowStep {
                                text: "Start it"
                                icon: "IconKeyboard"
                                FlowStep {
                                    text: "All blocked"
                                    icon: "IconBan"
                                    tone: 2
                                    FlowStep { text: "Wait it out"; icon: "IconHourglass" }
                                    FlowStep { text: "End early"; icon: "IconDoor" }
                                }
                            }
                        }
                    }

                    SectionCard {
                        Layout.fillWidth: true
                        number: 1
                        title: "The block"
                        guidance: "How long it lasts, and how to start."

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 14

                            SettingCard {
                                objectName: "PeriodCard"
                                Layout.fillWidth: true
                                icon: "IconClock"
                                title: "Block period"
                                guidance: "How long the block lasts before lifting."

                                SettingsRow {
                                    Layout.fillWidth: true
                                    StyledText {
                                        classes: "setting"
                                        text: "Block for (min)"
                                        Layout.fillWidth: true
                                        Layout.alignment: Qt.AlignVCenter
                                    }
                                    NumberBox {
                                        objectName: "BlockMinutes"
                                        Layout.alignment: Qt.AlignVCenter
                                        minimum: 1
                                        maximum: 480
                                        increment: 1
                                        onValueModified: page.viewModel.blockMinutes = value
                                        Binding on value { value: page.viewModel ? page.viewModel.blockMinutes : 0 }
                                    }
                                }
                            }

                            SettingCard {
                                objectName: "ShortcutCard"
                                Layout.fillWidth: true
                                icon: "IconKeyboard"
                                title: "Keyboard shortcut"
                                guidance: "Starts the block while this window is focused."

                                SettingsRow {
                                    Layout.fillWidth: true
                                    StyledText {
                                        classes: "setting"
                                        text: "Shortcut"
                                        Layout.fillWidth: true
                                        Layout.alignment: Qt.AlignVCenter
                                    }
                                    RowLayout {
                                        spacing: 8
                                        Layout.alignment: Qt.AlignVCenter
                                        StyledTextField {
                                            objectName: "ShortcutBox"
                                            Layout.preferredWidth: 220
                                            Layout.alignment: Qt.AlignVCenter
                                            placeholderText: "None"
                                            text: page.viewModel ? page.viewModel.keyboardShortcut : ""
                                            onTextEdited: page.viewModel.keyboardShortcut = text
                                        }
                                        StyledButton {
                                            objectName: "RecordButton"
                                            classes: "soft"
                                            text: recorder.recording ? "Press keys…" : "Record"
                                            Layout.alignment: Qt.AlignVCenter
                                            onClicked: recorder.recording ? recorder.stop() : recorder.start()
                                        }
                                        StyledButton {
                                            objectName: "ClearShortcut"
                                            classes: "trash"
                                            toolTipText: "Clear shortcut"
                                            Layout.alignment: Qt.AlignVCenter
                                            onClicked: {
                                                recorder.stop()
                                                if (page.viewModel)
                                                    page.viewModel.keyboardShortcut = ""
                                            }
                                        }
                                    }
                                }
                                StyledText {
                                    objectName: "RecorderMessage"
                                    classes: "small muted"
                                    visible: text !== ""
                                    text: recorder.message
                                    wrapMode: Text.Wrap
                                    Layout.fillWidth: true
                                }
                            }

                            StyledButton {
                                objectName: "EditBlockScreen"
                                classes: "navrow"
                                Layout.fillWidth: true
                                onClicked: page.viewModel.editBlockScreenCommand.execute()
                                contentItem: RowLayout {
                                    StyledText {
                                        Layout.fillWidth: true
                                        Layout.alignment: Qt.AlignVCenter
                                        text: "Edit block screen"
                                    }
                                    IconPath {
                                        Layout.alignment: Qt.AlignVCenter
                                        Layout.preferredWidth: 18
                                        Layout.preferredHeight: 18
                                        icon: "IconChevronRight"
                                        color: page.pal.Muted
                                    }
                                }
                            }
                        }
                    }

                    SectionCard {
                        Layout.fillWidth: true
                        number: 2
                        title: "Bypass"
                        guidance: "How and when to end the block early."

                        BypassOptionsView {
                            objectName: "Bypass"
                            Layout.fillWidth: true
                            viewModel: page.viewModel ? page.viewModel.bypass : null
                        }
                    }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import Quintavel

// The editor of one rule: a fixed header (back, colour, name, save status, lock badge and switch)
// over a scrolling column with the lock banner, today's card, the status cards and the numbered
// sections. Every change saves at once; the saved tick flashes after each save. The name is the
// user's own text and shows as plain text.
Item {
    id: page

    property RuleEditorViewModel viewModel: null
    readonly property string pageTypeName: "RuleEditor"
    readonly property var pal: Style.colors(page)

    Component.onCompleted: SavedIndicator.wire(page, savedTick)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: page.viewModel !== null

        // The header row.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 34
            Layout.topMargin: 22
            Layout.rightMargin: 46
            spacing: 10

            // Across the whole page, as every page's title band: the switch sits at the right edge.
            ColumnLayout {
                Layout.fillWidth: true
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    StyledButton {
                        objectName: "Back"
                        classes: "ghost"
                        text: "←"
                        Layout.leftMargin: -8
                        Layout.alignment: Qt.AlignVCenter
                        B.ToolTip.visible: hovered
                        B.ToolTip.text: "Back to the list of rules"
                        B.ToolTip.delay: 600
                        onClicked: page.viewModel.backCommand.execute()
                    }
                    StyledButton {
                        id: colourButton
                        objectName: "ColourButton"
                        classes: "ghost"
                        padding: 4
                        Layout.alignment: Qt.AlignVCenter
                        contentItem: Item {
                            implicitWidth: 18
                            implicitHeight: 18
                            Rectangle {
                                anchors.centerIn: parent
                                width: 18
                                height: 18
                                radius: 9
                                color: page.viewModel ? HexBrushConverter.convert(page.viewModel.color) : "transparent"
                            }
                        }
                        onClicked: colourFlyout.open()

                        B.Popup {
                            id: colourFlyout
                            objectName: "ColourFlyout"
                            y: colourButton.height + 4
                            width: 210
                            padding: 8
                            background: Rectangle {
                                color: page.pal.Surface
                                border.color: page.pal.Line
                                radius: 10
                            }
                            contentItem: Flow {
                                spacing: 0
                                Repeater {
                                    model: page.viewModel ? page.viewModel.palette : []
                                    delegate: Item {
                                        required property string modelData
                                        implicitWidth: 26 + 6
                                        implicitHeight: 26 + 6
                                        B.Button {
                                            objectName: "ColourChoice"
                                            x: 3
                                            y: 3
                                            width: 26
                                            height: 26
                                            padding: 0
                                            background: Rectangle {
                                                radius: 13
                                                color: HexBrushConverter.convert(parent.parent.modelData)
                                            }
                                            onClicked: {
                                                page.viewModel.selectColorCommand.execute(parent.modelData)
                                                colourFlyout.close()
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                    StyledTextField {
                        id: nameBox
                        objectName: "NameBox"
                        font.pixelSize: 20
                        Layout.minimumWidth: 260
                        Layout.alignment: Qt.AlignVCenter
                        // While the user types, every change is stored (trimmed, never blank); the box
                        // shows the stored form only while it has no focus, so that a word can still be
                        // followed by a blank.
                        function showStored() {
                            if (!activeFocus)
                                text = page.viewModel ? page.viewModel.name : ""
                        }
                        Component.onCompleted: showStored()
                        onActiveFocusChanged: showStored()
                        onTextEdited: page.viewModel.name = text
                        Connections {
                            target: page.viewModel
                            function onNameChanged() { nameBox.showStored() }
                        }
                    }
                    Item { Layout.fillWidth: true }

                    StyledText {
                        objectName: "Status"
                        classes: "muted"
                        Layout.alignment: Qt.AlignVCenter
                        visible: page.viewModel !== null && page.viewModel.status !== ""
                        NumberText.sentence: page.viewModel ? page.viewModel.status : ""
                    }
                    SavedTick {
                        id: savedTick
                        objectName: "SavedTick"
                        Layout.alignment: Qt.AlignVCenter
                    }
                    LockBadge {
                        objectName: "SwitchLock"
                        Layout.alignment: Qt.AlignVCenter
                        visible: page.viewModel !== null && !page.viewModel.canToggleEnabled
                    }
                    OnOffSwitch {
                        objectName: "EnabledSwitch"
                        Layout.alignment: Qt.AlignVCenter
                        Layout.leftMargin: 10
                        enabled: page.viewModel !== null && page.viewModel.canToggleEnabled
                        checked: page.viewModel !== null && page.viewModel.enabled
                        onToggled: {
                            page.viewModel.enabled = checked
                            checked = Qt.binding(() => page.viewModel !== null && page.viewModel.enabled)
                        }
                    }
                }
            }
        }

        Flickable {
            id: scroller
            objectName: "Scroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: body.implicitHeight + 22 + 40
            ScrollMemory.enabled: true
            B.ScrollBar.vertical: B.ScrollBar { policy: B.ScrollBar.AsNeeded }

            ColumnLayout {
                x: 34
                y: 22
                width: Math.max(0, scroller.width - 34 - 46)

                PageColumn {
                    id: body
                    objectName: "Body"
                    spacing: 18

                    Loader {
                        Layout.fillWidth: true
                        active: page.viewModel !== null
                        visible: active && page.viewModel.lockBanner.isActive
                        sourceComponent: LockBannerView { viewModel: page.viewModel.lockBanner }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.bottomMargin: 10
                        spacing: 0

                        StyledText {
                            objectName: "NoLimits"
                            classes: "muted"
                            visible: page.viewModel !== null && !page.viewModel.hasStatus
                            text: "No limits yet. Add a warning or block."
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 12

                            Card {
                                objectName: "TodayCard"
                                classes: "statbox"
                                visible: page.viewModel !== null && page.viewModel.hasToday
                                readonly property var today: page.viewModel ? page.viewModel.today : null

                                ColumnLayout {
                                    width: parent.width
                                    spacing: 4
                                    RowLayout {
                                        spacing: 8
                                        StyledText { classes: "label"; text: "TODAY" }
                                        StyledText {
                                            classes: "label"
                                            color: page.pal.Danger
                                            text: "BLOCKED NOW"
                                            visible: page.viewModel !== null && page.viewModel.today.isBlocked
                                        }
                                    }
                                    RowLayout {
                                        Layout.topMargin: 2
                                        spacing: 6
                                        StyledText {
                                            objectName: "TodayUsed"
                                            classes: "mid" + (page.viewModel && page.viewModel.today.isUnderTarget ? " accent" : "")
                                                + (page.viewModel && page.viewModel.today.barOver ? " danger" : "")
                                            NumberText.highlight: page.viewModel ? page.viewModel.today.used : ""
                                        }
                                        StyledText {
                                            classes: "body muted"
                                            Layout.alignment: Qt.AlignBottom
                                            Layout.bottomMargin: 3
                                            visible: page.viewModel !== null && page.viewModel.today.hasTarget
                                            text: page.viewModel ? page.viewModel.today.editorTarget : ""
                                        }
                                    }
                                    StyledProgressBar {
                                        Layout.fillWidth: true
                                        Layout.topMargin: 4
                                        implicitHeight: 6
                                        visible: page.viewModel !== null && page.viewModel.today.hasBar
                                        from: 0
                                        to: page.viewModel ? page.viewModel.today.barMax : 1
                                        value: page.viewModel ? page.viewModel.today.barValue : 0
                                        over: page.viewModel !== null && page.viewModel.today.barOver
                                    }
                                    StyledText {
                                        classes: "small muted"
                                        Layout.fillWidth: true
                                        Layout.topMargin: 2
                                        wrapMode: Text.Wrap
                                        visible: page.viewModel !== null && page.viewModel.today.hasCounts
                                        NumberText.sentence: page.viewModel ? page.viewModel.today.counts : ""
                                    }
                                }
                            }

                            Repeater {
                                model: page.viewModel && page.viewModel.hasStatus ? page.viewModel.statusRows : null
                                delegate: Card {
                                    id: statusCard
                                    required property StatusRowViewModel item
                                    objectName: "StatusCard"
                                    classes: "statbox"
                                    ColumnLayout {
                                        width: parent.width
                                        spacing: 4
                                        StyledText { classes: "label"; text: statusCard.item.label }
                                        StyledText {
                                            objectName: "StatusMain"
                                            Layout.fillWidth: true
                                            Layout.topMargin: 2
                                            wrapMode: Text.Wrap
                                            NumberText.highlight: statusCard.item.main
                                        }
                                        StyledText {
                                            classes: "small muted"
                                            Layout.fillWidth: true
                                            wrapMode: Text.Wrap
                                            visible: statusCard.item.hasSub
                                            NumberText.sentence: statusCard.item.sub
                                        }
                                    }
                                }
                            }
                        }
                    }

                    SectionCard {
                        objectName: "MembersSection"
                        Layout.fillWidth: true
                        number: 1
                        title: "Apps & sites to restrict"
                        guidance: "Everything listed here shares this rule."
                        Loader {
                            Layout.fillWidth: true
                            active: page.viewModel !== null
                            sourceComponent: MembersSectionView { viewModel: page.viewModel.members }
                        }
                    }
                    SectionCard {
                        objectName: "WarnSection"
                        Layout.fillWidth: true
                        number: 2
                        title: "Warn if overuse"
                        guidance: "A nudge after a while on these today."
                        Loader {
                            Layout.fillWidth: true
                            active: page.viewModel !== null
                            sourceComponent: WarnSectionView { viewModel: page.viewModel.warn }
                        }
                    }
                    SectionCard {
                        objectName: "RestrictSection"
                        Layout.fillWidth: true
                        number: 3
                        title: "Restrict use"
                        guidance: "A full-screen block when the time's up."
                        Loader {
                            Layout.fillWidth: true
                            active: page.viewModel !== null
                            sourceComponent: RestrictSectionView { viewModel: page.viewModel.restrict }
                        }
                    }
                }
            }
        }
    }
}

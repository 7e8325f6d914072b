import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import Quintavel

// "Time limits": the session limit (a nudge and a full-screen break after so much unbroken use) and
// the daily limit (a screen-time target for the day), one at a time under two tabs, each beside the
// live figure it is measured against and a pill naming what comes next.
Item {
    id: page

    property ContinuousUsePageViewModel viewModel: null
    readonly property var pal: Style.colors(page)

    Component.onCompleted: SavedIndicator.wire(page, savedTick)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageHead {
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                // Not a centred page column: the title starts where every page's title starts.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 14
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        StyledText {
                            classes: "h1"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignVCenter
                            text: "Time limits"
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
                    Row {
                        spacing: 2
                        StyledButton {
                            objectName: "SessionTab"
                            classes: page.viewModel && page.viewModel.isSessionLimit ? "tab selected" : "tab"
                            glyph: "IconClock"
                            text: "Session limit"
                            onClicked: page.viewModel.selectSectionCommand.execute("session")
                        }
                        StyledButton {
                            objectName: "DailyTab"
                            classes: page.viewModel && page.viewModel.isDailyLimit ? "tab selected" : "tab"
                            glyph: "IconTarget"
                            text: "Daily limit"
                            onClicked: page.viewModel.selectSectionCommand.execute("daily")
                        }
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
            contentHeight: body.implicitHeight + 26 + 40
            ScrollMemory.enabled: true
            B.ScrollBar.vertical: B.ScrollBar { policy: B.ScrollBar.AsNeeded }

            ColumnLayout {
                x: 34
                y: 26
                width: Math.max(0, scroller.width - 34 - 46)

                PageColumn {
                    id: body
                    spacing: 18

                    LockBannerView {
                        Layout.fillWidth: true
                        viewModel: page.viewModel.lockBanner
                    }

                    ColumnLayout {
                        objectName: "SessionSection"
                        visible: page.viewModel.isSessionLimit
                        Layout.fillWidth: true
                        spacing: 18

                        IntroRow {
                            Layout.fillWidth: true
                            text: "Force a break after long use."
                            root: FlowStep {
                                text: "Set a max stretch"
                                icon: "IconClock"
                                FlowStep {
                                    text: "You hit it"; icon: "IconHourglass"
                                    FlowStep { text: "Nudge"; icon: "IconBell"; tone: 1 }
                                    FlowStep { text: "Full-screen warning"; icon: "IconScreen"; tone: 2 }
                                }
                            }
                        }

                        SummaryBox {
                            classes: "summary tight"
                            Layout.fillWidth: true
                            RowLayout {
                                width: parent.width
                                spacing: 0
                                SummaryBox {
                                    classes: "summarycell lead"
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    CurrentSessionView { width: parent.width; viewModel: page.viewModel.session }
                                }
                                Item {
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    Layout.fillHeight: true
                                    SummaryBox {
                                        objectName: "SessionPill"
                                        classes: "summarycell"
                                        width: parent.width
                                        anchors.bottom: parent.bottom
                                        visible: page.viewModel.hasSessionUpcoming
                                        UpcomingPillView { width: parent.width; viewModel: page.viewModel.sessionUpcoming }
                                    }
                                }
                            }
                        }

                        SectionCard {
                            Layout.fillWidth: true
                            title: "Session limit"
                            guidance: "Nudge early and force a break later."
                            collapsible: false

                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 14

                                SettingCard {
                                    objectName: "NudgeCard"
                                    Layout.fillWidth: true
                                    icon: "IconBell"
                                    title: "Nudge"
                                    guidance: "How long before you're nudged."
                                    bodyVisible: page.viewModel.nudgeEnabled
                                    headerControl: RowLayout {
                                        spacing: 8
                                        LockBadge { visible: !page.viewModel.canToggleNudge }
                                        OnOffSwitch {
                                            objectName: "NudgeSwitch"
                                            enabled: page.viewModel.canToggleNudge
                                            checked: page.viewModel.nudgeEnabled
                                            onToggled: {
                                                page.viewModel.nudgeEnabled = checked
                                                checked = Qt.binding(() => page.viewModel.nudgeEnabled)
                                            }
                                        }
                                    }
                                    MinutesRow {
                                        objectName: "NudgeMinutes"
                                        bounds: page.viewModel.nudgeBounds
                                        minutes: page.viewModel.nudgeMinutes
                                        onEdited: value => page.viewModel.nudgeMinutes = value
                                    }
                                }

                                SettingCard {
                                    objectName: "FullScreenCard"
                                    Layout.fillWidth: true
                                    icon: "IconScreen"
                                    title: "Full-screen warning"
                                    guidance: "How long before the break."
                                    bodyVisible: page.viewModel.fullScreenEnabled
                                    headerControl: RowLayout {
                                        spacing: 8
                                        LockBadge { visible: !page.viewModel.canToggleFullScreen }
                                        OnOffSwitch {
                                            objectName: "FullScreenSwitch"
                                            enabled: page.viewModel.canToggleFullScreen
                                            checked: page.viewModel.fullScreenEnabled
                                            onToggled: {
                                                page.viewModel.fullScreenEnabled = checked
                                                checked = Qt.binding(() => page.viewModel.fullScreenEnabled)
                                            }
                                        }
                                    }
                                    MinutesRow {
                                        objectName: "FullScreenMinutes"
                                        bounds: page.viewModel.fullScreenBounds
                                        minutes: page.viewModel.fullScreenMinutes
                                        onEdited: value => page.viewModel.fullScreenMinutes = value
                                    }
                                    WarnMethodView {
                                        objectName: "BreakWarning"
                                        Layout.fillWidth: true
                                        viewModel: page.viewModel.warn
                                    }
                                }

                                StyledButton {
                                    objectName: "EditBreakScreen"
                                    classes: "navrow"
                                    Layout.fillWidth: true
                                    visible: page.viewModel.fullScreenEnabled
                                    onClicked: page.viewModel.editBlockScreenCommand.execute()
                                    contentItem: RowLayout {
                                        StyledText {
                                            Layout.fillWidth: true
                                            Layout.alignment: Qt.AlignVCenter
                                            text: "Edit break screen"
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
                    }

                    ColumnLayout {
                        objectName: "DailySection"
                        visible: page.viewModel.isDailyLimit
                        Layout.fillWidth: true
                        spacing: 18

                        IntroRow {
                            Layout.fillWidth: true
                            text: "Limit your total screen time per day."
                            root: FlowStep {
                                text: "Screen time today"
                                icon: "IconTarget"
                                FlowStep {
                                    text: "Warn early"; icon: "IconBell"; tone: 1
                                    FlowStep { text: "Nudge"; tone: 1 }
                                    FlowStep { text: "Full-screen warning"; tone: 1 }
                                }
                                FlowStep { text: "Block at the cap"; icon: "IconBan"; tone: 2 }
                            }
                        }

                        SummaryBox {
                            classes: "summary tight"
                            Layout.fillWidth: true
                            RowLayout {
                                width: parent.width
                                spacing: 0
                                SummaryBox {
                                    classes: "summarycell lead"
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    ScreenTimeTodayView { width: parent.width; viewModel: page.viewModel.screenTime }
                                }
                                Item {
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    Layout.fillHeight: true
                                    SummaryBox {
                                        objectName: "DailyPill"
                                        classes: "summarycell"
                                        width: parent.width
                                        anchors.bottom: parent.bottom
                                        visible: page.viewModel.hasDailyUpcoming
                                        UpcomingPillView { width: parent.width; viewModel: page.viewModel.dailyUpcoming }
                                    }
                                }
                            }
                        }

                        SectionCard {
                            Layout.fillWidth: true
                            title: "Daily limit"
                            guidance: "Warn early and block at a hard cap."
                            collapsible: false

                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 14
                                WarnSectionView {
                                    objectName: "DailyWarn"
                                    Layout.fillWidth: true
                                    viewModel: page.viewModel.dailyTarget.warn
                                }
                                RestrictSectionView {
                                    objectName: "DailyRestrict"
                                    Layout.fillWidth: true
                                    viewModel: page.viewModel.dailyTarget.restrict
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // "Every (min)" with a number box stepping by 5 within the bounds, and the lock's note beside it
    // while the settings lock caps the minutes.
    component MinutesRow: SettingsRow {
        id: minutesRow

        property numberBounds bounds
        property real minutes: 0
        signal edited(real value)

        Layout.fillWidth: true
        StyledText {
            classes: "setting"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            NumberText.sentence: "Every (min)"
        }
        LockBadge {
            Layout.alignment: Qt.AlignVCenter
            Layout.rightMargin: 12
            text: minutesRow.bounds.note
            visible: minutesRow.bounds.isCapped
        }
        NumberBox {
            objectName: "Box"
            Layout.alignment: Qt.AlignVCenter
            minimum: minutesRow.bounds.minimum
            maximum: minutesRow.bounds.maximum
            increment: 5
            value: minutesRow.minutes
            // Two-way: a step, a typed number or a clip to new bounds goes to the view model.
            onValueChanged: {
                if (value !== minutesRow.minutes) {
                    minutesRow.edited(value)
                    value = Qt.binding(() => minutesRow.minutes)
                }
            }
        }
    }
}

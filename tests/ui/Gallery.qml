import QtQuick
import QtQuick.Layouts
import Quintavel

// Every shared style and control of the theme on one page, for the gallery pictures.
ThemedWindow {
    id: window
    width: 1360
    height: 1240
    visible: true

    Item {
        id: page
        objectName: "galleryPage"
        property string pageTypeName: "Gallery"
        anchors.fill: parent

        Sheet {
            anchors.fill: parent
            anchors.margins: 12

            RowLayout {
                anchors.fill: parent
                anchors.margins: 20
                spacing: 28

                // Column 1: text roles, summaries, badges and icons.
                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 400
                    spacing: 6
                    StyledText { classes: "h1"; text: "Heading h1 0123" }
                    StyledText { classes: "h2"; text: "Section h2 4567" }
                    StyledText { classes: "h3"; text: "Card title h3 89" }
                    StyledText { classes: "big"; text: "1h 30m" }
                    StyledText { classes: "display"; text: "12:45" }
                    StyledText { classes: "mid"; text: "Mid figure 11:11" }
                    StyledText { classes: "label"; text: "LABEL CAPTION" }
                    StyledText { classes: "faint label"; text: "FAINT AND LABEL" }
                    StyledText { classes: "body"; text: "Body text 14 px" }
                    StyledText { classes: "small"; text: "Small text 13 px" }
                    StyledText { classes: "intro"; text: "Intro text wraps across lines at a line height of 24 pixels."; Layout.fillWidth: true }
                    RowLayout {
                        StyledText { classes: "muted"; text: "muted" }
                        StyledText { classes: "faint"; text: "faint" }
                        StyledText { classes: "good"; text: "good" }
                        StyledText { classes: "accent"; text: "accent" }
                        StyledText { classes: "danger"; text: "danger" }
                        StyledText { classes: "setting"; text: "setting" }
                        StyledText { classes: "muted dim"; text: "dim" }
                    }
                    RowLayout {
                        StyledText { text: "45" }
                        StyledText { classes: "unit"; text: "min" }
                        SavedTick { objectName: "savedTick"; opacity: 1; Behavior on opacity { enabled: false } }
                        StyledText { objectName: "markupText"; text: "<b>not bold</b>" }
                    }
                    RuleLine { Layout.fillWidth: true }
                    SummaryBox {
                        classes: "summary"
                        Layout.fillWidth: true
                        RowLayout {
                            spacing: 0
                            SummaryBox { classes: "summarycell lead"; StyledText { classes: "big"; text: "3h" } }
                            SummaryBox { classes: "summarycell"; StyledText { classes: "mid"; text: "2 rules" } }
                            SummaryBox { classes: "summarycell"; StyledText { classes: "mid"; text: "1 alarm" } }
                        }
                    }
                    RowLayout {
                        spacing: 8
                        Badge { text: "3" }
                        Badge { icon: "IconBell" }
                        LockBadge { objectName: "lockBadge" }
                        LockBadge { text: "Locked" }
                    }
                    Flow {
                        objectName: "icons"
                        Layout.fillWidth: true
                        spacing: 6
                        Repeater {
                            model: ["IconClock", "IconCup", "IconShield", "IconMessage", "IconKeyboard", "IconBell",
                                "IconBan", "IconList", "IconPower", "IconPencil", "IconDoor", "IconFolder", "IconScreen",
                                "IconHourglass", "IconPlus", "IconChevronRight", "IconChevronLeft", "IconChevronUp",
                                "IconChevronDown", "IconTrash", "IconLock", "IconCheckSquare", "IconTarget", "IconAlarm",
                                "IconImage"]
                            delegate: IconPath { required property string modelData; icon: modelData; width: 22; height: 22 }
                        }
                    }
                    RowLayout {
                        spacing: 8
                        IconPath { icon: "IconTarget"; width: 14; height: 14 }
                        IconPath { icon: "IconMessage"; width: 14; height: 14 }
                        IconPath { icon: "IconKeyboard"; width: 14; height: 14 }
                        IconPath { icon: "IconBell"; color: Style.colors(window).AccentInk }
                        IconPath { icon: "IconBan"; color: Style.colors(window).Danger }
                        IconPath { icon: "IconClock"; width: 48; height: 22 }
                    }
                }

                // Column 2: buttons and inputs.
                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 380
                    spacing: 10
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        StyledButton { text: "Plain" }
                        StyledButton { classes: "primary"; text: "Primary" }
                        StyledButton { classes: "primary"; text: "Disabled"; enabled: false }
                        StyledButton { classes: "ghost"; text: "Ghost" }
                        StyledButton { classes: "danger"; text: "Danger" }
                        StyledButton { classes: "link"; text: "Link" }
                        StyledButton { classes: "soft"; text: "Soft" }
                        StyledButton { classes: "soft danger"; text: "Soft danger" }
                        StyledButton { classes: "chip"; text: "chrome.exe" }
                        StyledButton { classes: "trash" }
                        StyledButton { classes: "trash armed" }
                        StyledButton { classes: "primary add" }
                        StyledButton { classes: "primary add" }
                    }
                    SegBar {
                        StyledButton { classes: "seg selected"; text: "All" }
                        StyledButton { classes: "seg"; text: "Websites" }
                        StyledButton { classes: "seg"; text: "Apps" }
                    }
                    Row {
                        spacing: 4
                        StyledButton { classes: "tab selected"; text: "Today"; glyph: "IconClock" }
                        StyledButton { classes: "tab"; text: "Week"; glyph: "IconList" }
                    }
                    StyledButton { classes: "legend picked"; text: "Picked legend row"; Layout.fillWidth: true }
                    StyledButton { classes: "legend dim"; text: "Dimmed legend row"; Layout.fillWidth: true }
                    StyledButton { classes: "navrow"; text: "Navigation row"; Layout.fillWidth: true }
                    Row {
                        spacing: 8
                        StyledButton { classes: "step chev"; glyph: "IconChevronLeft" }
                        StyledButton { classes: "step chev"; glyph: "IconChevronRight" }
                        StyledButton { classes: "step"; enabled: false }
                    }
                    StyledTextField { placeholderText: "Placeholder"; Layout.fillWidth: true }
                    StyledTextField { text: "Entered text"; Layout.fillWidth: true }
                    StyledTextField { text: "Disabled"; enabled: false; Layout.fillWidth: true }
                    StyledComboBox { model: ["First choice", "Second"]; Layout.fillWidth: true }
                    StyledProgressBar { value: 0.6; Layout.fillWidth: true }
                    StyledProgressBar { value: 1; over: true; Layout.fillWidth: true }
                    Row {
                        spacing: 16
                        NumberBox { objectName: "numberBox"; value: 30; minimum: 5; maximum: 120 }
                        NumberBox { value: 7; showButtonSpinner: false }
                    }
                    Row {
                        spacing: 16
                        OptionButton { objectName: "optionButton"; text: "Nudge"; value: true }
                        OptionButton { text: "Full-screen warning"; value: false }
                    }
                    NavList {
                        Layout.fillWidth: true
                        currentIndex: 1
                        model: [{ text: "Overview", header: true }, { text: "Home" }, { text: "Usage" }, { text: "Rules" }]
                    }
                }

                // Column 3: cards and the flow diagram.
                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    spacing: 12
                    Card {
                        Layout.fillWidth: true
                        ColumnLayout {
                            StyledText { classes: "h3"; text: "Card" }
                            Card { StyledText { text: "Card inside a card" } }
                        }
                    }
                    RowLayout {
                        Card { classes: "usage active"; StyledText { classes: "big"; text: "4h 05m" } }
                        Card { classes: "statbox"; StyledText { classes: "mid"; text: "Stat box" } }
                    }
                    SectionCard {
                        objectName: "markupCard"
                        Layout.fillWidth: true
                        number: 1
                        title: "<b>Rules</b> & <i>limits</i>"
                        guidance: "Sections fold away when their header is clicked."
                        StyledText { text: "Section body" }
                    }
                    SectionCard {
                        objectName: "foldedCard"
                        Layout.fillWidth: true
                        number: 2
                        title: "Folded section 2"
                        isExpanded: false
                        StyledText { text: "Hidden body" }
                    }
                    SectionCard {
                        Layout.fillWidth: true
                        objectName: "fixedCard"
                        title: "Fixed section without number"
                        guidance: "This section stays open: its header has no chevron, and its guidance wraps onto a second line when it is long."
                        collapsible: false
                    }
                    SettingCard {
                        objectName: "settingCard"
                        Layout.fillWidth: true
                        icon: "IconBell"
                        title: "Warn 5 minutes early"
                        guidance: "A warning 10 minutes before the block."
                        headerControl: NumberBox { value: 10; minimum: 1; maximum: 60 }
                        SettingCard {
                            Layout.fillWidth: true
                            icon: "IconCup"
                            title: "Nested setting"
                            headerControl: NumberBox { value: 3 }
                            StyledText { text: "Nested body" }
                        }
                    }
                    SettingCard {
                        objectName: "markupSettingCard"
                        Layout.fillWidth: true
                        icon: "IconCup"
                        title: "<i>Pause</i> & <u>resume</u>"
                        guidance: "Up to 3 pauses a day. A pause that ends early gives its remaining minutes back to the day."
                    }
                    SettingCard {
                        objectName: "plainSettingCard"
                        Layout.fillWidth: true
                        title: "Setting without icon or body"
                    }
                    IntroRow {
                        Layout.fillWidth: true
                        text: "What happens as the day goes on."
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
                    FlowTree {
                        objectName: "chain"
                        root: FlowStep {
                            text: "Open"
                            FlowStep { text: "Use"; icon: "IconClock"; FlowStep { text: "Stop"; tone: 2 } }
                        }
                    }
                }
            }
        }
    }
}

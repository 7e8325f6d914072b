import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import QtQuick.Templates as T
import Quintavel

// "Quick setup": five ready-made recipes as cards, one under the other, each with its numbers ready to
// edit and one action: the apply button while the recipe is not in place, then "Customize" (or the
// focus sprint's done text). The sites of the social-media card are the user's own text and show as
// plain text.
Item {
    id: page

    property RecipesPageViewModel viewModel: null
    readonly property var pal: Style.colors(page)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: page.viewModel !== null

        PageHead {
            Layout.fillWidth: true
            StyledText { classes: "h1 pagecol"; anchors.verticalCenter: parent.verticalCenter; text: "Quick setup" }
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
                    spacing: 22

                    IntroRow {
                        Layout.fillWidth: true
                        text: "Set up a rule in one click."
                        root: FlowStep {
                            text: "Pick a recipe"
                            icon: "IconList"
                            FlowStep {
                                text: "Tweak the numbers"
                                icon: "IconPencil"
                                FlowStep {
                                    text: "Add it"
                                    icon: "IconPlus"
                                    FlowStep { text: "Customize"; icon: "IconChevronRight" }
                                }
                            }
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 12

                        RecipeCard {
                            objectName: "SocialMediaCard"
                            recipe: page.viewModel ? page.viewModel.socialMedia : null
                            icon: "IconMessage"
                            title: "Cut social media"
                            showsEntries: true
                            LabelledEditor {
                                label: "BLOCK AFTER"
                                InlineNumber {
                                    objectName: "SocialMinutes"
                                    target: page.viewModel ? page.viewModel.socialMedia : null
                                    field: "minutes"
                                    minimum: 5; maximum: 600; increment: 5; decimals: 0; unit: "min"
                                }
                            }
                        }
                        RecipeCard {
                            objectName: "GentleNudgeCard"
                            recipe: page.viewModel ? page.viewModel.gentleNudge : null
                            icon: "IconScreen"
                            title: "Gentle nudge"
                            LabelledEditor {
                                label: "NUDGE AFTER"
                                InlineNumber {
                                    target: page.viewModel ? page.viewModel.gentleNudge : null
                                    field: "everyMinutes"
                                    minimum: 5; maximum: 240; increment: 5; decimals: 0; unit: "min of use"
                                }
                            }
                        }
                        RecipeCard {
                            objectName: "DailyLimitCard"
                            recipe: page.viewModel ? page.viewModel.dailyLimit : null
                            icon: "IconTarget"
                            title: "Daily limit"
                            LabelledEditor {
                                label: "BLOCK AFTER"
                                InlineNumber {
                                    objectName: "LimitHours"
                                    target: page.viewModel ? page.viewModel.dailyLimit : null
                                    field: "limitHours"
                                    minimum: 0.5; maximum: 16; increment: 0.5; decimals: 1; unit: "h a day"
                                }
                            }
                            LabelledEditor {
                                label: "WARN"
                                InlineNumber {
                                    target: page.viewModel ? page.viewModel.dailyLimit : null
                                    field: "warnBeforeMinutes"
                                    minimum: 5; maximum: 120; increment: 5; decimals: 0; unit: "min before"
                                }
                            }
                        }
                        RecipeCard {
                            objectName: "BedtimeCard"
                            recipe: page.viewModel ? page.viewModel.bedtime : null
                            icon: "IconClock"
                            title: "Bedtime"
                            LabelledEditor {
                                label: "WARN AT"
                                InlineClockTime { objectName: "WarnAt"; time: page.viewModel ? page.viewModel.bedtime.warnAt : null }
                            }
                            LabelledEditor {
                                label: "BLOCK AT"
                                InlineClockTime { objectName: "BlockAt"; time: page.viewModel ? page.viewModel.bedtime.blockAt : null }
                            }
                        }
                        RecipeCard {
                            objectName: "FocusCard"
                            recipe: page.viewModel ? page.viewModel.focus : null
                            icon: "IconHourglass"
                            title: "Focus sprint"
                            LabelledEditor {
                                label: "BLOCK EVERYTHING FOR"
                                InlineNumber {
                                    target: page.viewModel ? page.viewModel.focus : null
                                    field: "minutes"
                                    minimum: 1; maximum: 480; increment: 5; decimals: 0; unit: "min"
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // One recipe: the badge, the title and the action in the first row; the numbers, the sites (social
    // media only) and the status line below.
    component RecipeCard: Card {
        id: card

        property RecipeViewModel recipe: null
        property string icon: ""
        property string title: ""
        property bool showsEntries: false
        default property alias stats: statsRow.data

        Layout.fillWidth: true
        leftPadding: 20
        rightPadding: 20
        topPadding: 16
        bottomPadding: 16

        GridLayout {
            width: parent.width
            columns: 3
            columnSpacing: 14
            rowSpacing: 0

            Badge {
                Layout.alignment: Qt.AlignVCenter
                icon: card.icon
            }
            StyledText {
                classes: "h2"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: card.title
            }
            RecipeAction {
                Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
                recipe: card.recipe
            }

            Item { Layout.preferredWidth: 0; Layout.preferredHeight: 0 }
            ColumnLayout {
                Layout.columnSpan: 2
                Layout.fillWidth: true
                Layout.topMargin: 14
                spacing: 16

                Row {
                    id: statsRow
                    spacing: 40
                }
                SiteChipList {
                    Layout.fillWidth: true
                    visible: card.showsEntries
                    recipe: card.showsEntries ? card.recipe : null
                }
                StyledText {
                    objectName: "Status"
                    classes: "small danger"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    visible: card.recipe !== null && card.recipe.hasStatus
                    text: card.recipe ? card.recipe.status : ""
                }
            }
        }
    }

    // The card's one action: exactly one of the apply button, "Customize" and the done text shows.
    component RecipeAction: Item {
        id: action

        property RecipeViewModel recipe: null
        readonly property CommandState applyState: CommandState { command: action.recipe ? action.recipe.applyCommand : null }

        implicitWidth: Math.max(applyButton.visible ? applyButton.implicitWidth : 0,
            customizeButton.visible ? customizeButton.implicitWidth : 0, doneLabel.visible ? doneLabel.implicitWidth : 0)
        implicitHeight: Math.max(applyButton.implicitHeight, doneLabel.implicitHeight)

        RecipeActionButton {
            id: applyButton
            objectName: "Apply"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: action.recipe !== null && !action.recipe.isDone
            enabled: action.applyState.canExecute
            text: action.recipe ? action.recipe.actionText : ""
            onClicked: action.recipe.applyCommand.execute()
        }
        RecipeActionButton {
            id: customizeButton
            objectName: "Customize"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            quiet: true
            visible: action.recipe !== null && action.recipe.showsCustomize
            text: "Customize"
            onClicked: action.recipe.openCommand.execute()
        }
        StyledText {
            id: doneLabel
            objectName: "Done"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: action.recipe !== null && action.recipe.showsDoneText
            color: page.pal.Good
            font.weight: Font.DemiBold
            text: action.recipe ? action.recipe.doneText : ""
        }
    }

    // A label and its editor.
    component LabelledEditor: Row {
        property string label: ""
        default property alias editor: editorHolder.data

        spacing: 10
        StyledText {
            classes: "label"
            anchors.verticalCenter: parent.verticalCenter
            text: parent.label
        }
        Item {
            id: editorHolder
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
            width: implicitWidth
            height: implicitHeight
        }
    }

    // The sites as chips that remove themselves when clicked, and the add box (Enter adds).
    component SiteChipList: Flow {
        id: entries

        property AppListRecipeViewModel recipe: null

        spacing: 10

        Repeater {
            model: entries.recipe ? entries.recipe.entries : []
            delegate: SiteChip {
                required property string modelData
                objectName: "Site"
                entry: modelData
                onClicked: entries.recipe.removeEntryCommand.execute(modelData)
            }
        }
        AddSiteBox {
            objectName: "AddSite"
            placeholderText: "+ Add"
            text: entries.recipe ? entries.recipe.newEntry : ""
            onTextEdited: entries.recipe.newEntry = text
            SubmitOnEnter.command: entries.recipe ? entries.recipe.addEntryCommand : null
        }
    }

    // A number edited in place: the value as text over a thin rule, and its unit. Up and Down (and the
    // wheel) step it by the increment; a typed value is clipped to the bounds; an empty box leaves the
    // number as it was.
    component InlineNumber: Row {
        id: number

        property QtObject target: null
        property string field: ""
        property real minimum: 0
        property real maximum: 100
        property real increment: 1
        property int decimals: 0
        property string unit: ""
        readonly property real value: target ? target[field] : 0
        readonly property alias textBox: box

        function show(v) { return decimals === 0 ? Number(v).toFixed(0) : String(Number(Number(v).toFixed(decimals))) }
        function store(v) {
            const clipped = Math.max(minimum, Math.min(maximum, v))
            if (target && clipped !== target[field])
                target[field] = clipped
            box.text = show(value)
        }

        spacing: 5

        InlineTextBox {
            id: box
            objectName: "NumberBox"
            text: number.show(number.value)
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onEditingFinished: {
                const typed = text.trim()
                if (typed === "" || isNaN(Number(typed)))
                    text = number.show(number.value)
                else
                    number.store(Number(typed))
            }
            Keys.onUpPressed: number.store(number.value + number.increment)
            Keys.onDownPressed: number.store(number.value - number.increment)
            WheelHandler {
                onWheel: event => number.store(number.value + (event.angleDelta.y > 0 ? 1 : -1) * number.increment)
            }
        }
        Connections {
            target: number
            function onValueChanged() { if (!box.activeFocus) box.text = number.show(number.value) }
        }
        UnitText { text: number.unit }
    }

    // A time of day edited in place: the hour and the minute, each stepped by Up and Down (and the
    // wheel): one hour, or five minutes.
    component InlineClockTime: Row {
        id: clock

        property ClockTimeViewModel time: null

        spacing: 5

        InlineSpinner {
            id: hours
            objectName: "Hours"
            SpinCommand.command: clock.time ? clock.time.stepHoursCommand : null
            InlineTextBox {
                objectName: "HourText"
                text: clock.time ? clock.time.hourText : ""
                onEditingFinished: if (clock.time) clock.time.hourText = text
                Keys.onUpPressed: hours.increaseRequested()
                Keys.onDownPressed: hours.decreaseRequested()
            }
        }
        UnitText { text: ":" }
        InlineSpinner {
            id: minutes
            objectName: "Minutes"
            SpinCommand.command: clock.time ? clock.time.stepMinutesCommand : null
            InlineTextBox {
                objectName: "MinuteText"
                text: clock.time ? clock.time.minuteText : ""
                onEditingFinished: if (clock.time) clock.time.minuteText = text
                Keys.onUpPressed: minutes.increaseRequested()
                Keys.onDownPressed: minutes.decreaseRequested()
            }
        }
    }

    // A spinner without its buttons: the steps come from the keys and the wheel.
    component InlineSpinner: StepSpinner {
        id: spinner
        showButtons: false
        spacing: 0
        WheelHandler {
            onWheel: event => event.angleDelta.y > 0 ? spinner.increaseRequested() : spinner.decreaseRequested()
        }
    }

    // Units and the clock's ":" beside the edited numbers.
    component UnitText: StyledText {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 2
        font.pixelSize: 14
        font.weight: Font.Medium
        color: page.pal.Text
        opacity: 0.62
    }

    // The text box of an edited number: no frame, a rule below that lights up under the pointer and
    // with the focus, sized to its text up to 56.
    component InlineTextBox: T.TextField {
        id: field

        hoverEnabled: true
        font.family: Theme.bodyFont
        font.pixelSize: 19
        font.weight: Font.DemiBold
        padding: 0
        implicitWidth: Math.min(56, Math.max(12, contentWidth + 2))
        implicitHeight: contentHeight + 4
        color: page.pal.Text
        selectionColor: page.pal.Accent
        selectedTextColor: page.pal.AccentText
        horizontalAlignment: TextInput.AlignLeft
        verticalAlignment: TextInput.AlignBottom
        selectByMouse: true

        HoverHandler { cursorShape: Qt.IBeamCursor }

        background: Item {
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: field.activeFocus ? 1.5 : 1
                color: field.activeFocus || field.hovered ? page.pal.Accent : page.pal.LineStrong
            }
        }
    }

    // The card's main button: soft accent, full accent under the pointer. Quiet: outlined only.
    component RecipeActionButton: T.Button {
        id: cta

        property bool quiet: false
        readonly property bool lit: hovered || down

        hoverEnabled: true
        font.family: Theme.bodyFont
        font.pixelSize: 14
        font.weight: Font.DemiBold
        leftPadding: 16
        rightPadding: 16
        topPadding: 7
        bottomPadding: 7
        implicitWidth: Math.max(110, implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        opacity: enabled ? 1 : 0.5

        HoverHandler { cursorShape: cta.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }

        background: Rectangle {
            radius: 8
            color: cta.quiet ? (cta.lit ? page.pal.AccentSoft : "transparent") : cta.lit ? page.pal.Accent : page.pal.AccentSoft
            border.width: 1
            border.color: cta.quiet ? page.pal.AccentSoft : "transparent"
        }
        contentItem: StyledText {
            text: cta.text
            font: cta.font
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: !cta.quiet && cta.lit ? page.pal.AccentText : page.pal.AccentInk
        }
    }

    // One site of the list: its name and a faint "×"; a click removes it.
    component SiteChip: T.Button {
        id: chip

        property string entry: ""

        hoverEnabled: true
        font.family: Theme.bodyFont
        font.pixelSize: 12
        leftPadding: 4
        rightPadding: 4
        topPadding: 2
        bottomPadding: 2
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        B.ToolTip.visible: hovered
        B.ToolTip.text: "Remove"
        B.ToolTip.delay: 600

        HoverHandler { cursorShape: Qt.PointingHandCursor }

        background: Rectangle {
            radius: 6
            color: chip.hovered ? page.pal.AccentSoft : "transparent"
        }
        contentItem: Row {
            spacing: 5
            StyledText {
                text: chip.entry
                font: chip.font
                color: chip.hovered ? page.pal.Text : page.pal.Muted
            }
            StyledText {
                text: "×"
                font: chip.font
                opacity: 0.6
                color: chip.hovered ? page.pal.Text : page.pal.Muted
            }
        }
    }

    // The box in which a site is typed.
    component AddSiteBox: T.TextField {
        id: box

        hoverEnabled: true
        font.family: Theme.bodyFont
        font.pixelSize: 12
        leftPadding: 8
        rightPadding: 8
        topPadding: 3
        bottomPadding: 3
        implicitWidth: 96
        implicitHeight: contentHeight + topPadding + bottomPadding
        color: page.pal.Muted
        selectionColor: page.pal.Accent
        selectedTextColor: page.pal.AccentText
        verticalAlignment: TextInput.AlignVCenter

        HoverHandler { cursorShape: Qt.IBeamCursor }

        StyledText {
            x: box.leftPadding
            y: box.topPadding
            height: box.height - box.topPadding - box.bottomPadding
            verticalAlignment: Text.AlignVCenter
            text: box.placeholderText
            font: box.font
            color: page.pal.Muted
            visible: !box.length && !box.preeditText
        }
        background: Rectangle {
            radius: 6
            color: "transparent"
            border.width: 1
            border.color: page.pal.Line
        }
    }
}

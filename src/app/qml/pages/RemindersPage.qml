import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import Quintavel

// "Block screen tools": four section buttons over one section at a time: the to-do list, the goals,
// the quotes, or the picture folders. Every edit is stored at once; the entries are the user's own
// text and show as plain text.
Item {
    id: page
    objectName: "Root"

    property RemindersPageViewModel viewModel: null
    readonly property var pal: Style.colors(page)
    readonly property string pageTypeName: "RemindersPage"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageHead {
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: 14
                StyledText { classes: "h1"; text: "Block screen tools" }
                Row {
                    spacing: 2
                    Repeater {
                        model: [
                            { key: "todos", label: "To-do list", icon: "IconList", flag: "isTodos" },
                            { key: "goals", label: "Goals", icon: "IconGoals", flag: "isGoals" },
                            { key: "quotes", label: "Quotes", icon: "IconQuotes", flag: "isQuotes" },
                            { key: "images", label: "Images", icon: "IconPictures", flag: "isImages" }
                        ]
                        delegate: StyledButton {
                            required property var modelData
                            objectName: "Tab_" + modelData.key
                            classes: page.viewModel && page.viewModel[modelData.flag] ? "tab selected" : "tab"
                            glyph: modelData.icon
                            text: modelData.label
                            onClicked: page.viewModel.selectSectionCommand.execute(modelData.key)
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
                    spacing: 0

                    // The to-dos.
                    ListSection {
                        objectName: "TodosSection"
                        visible: page.viewModel !== null && page.viewModel.isTodos
                        heading: "What would you rather do?"
                        guidance: "What to do instead of scrolling."
                        placeholder: "Add a task…"
                        emptyText: "Nothing here yet."
                        entry: page.viewModel ? page.viewModel.newTodo : ""
                        isEmpty: page.viewModel ? page.viewModel.todosEmpty : true
                        rows: page.viewModel ? page.viewModel.todos : null
                        rowComponent: todoRow
                        onEntryEdited: text => page.viewModel.newTodo = text
                        onAddRequested: page.viewModel.addTodoCommand.execute()
                        headerButton: StyledButton {
                            objectName: "ClearDone"
                            classes: page.viewModel && page.viewModel.clearDoneAction.isArmed ? "soft danger" : "soft"
                            text: page.viewModel ? page.viewModel.clearDoneAction.actionLabel : ""
                            onClicked: page.viewModel.clearDoneAction.triggerCommand.execute()
                        }
                    }

                    // The goals.
                    ListSection {
                        objectName: "GoalsSection"
                        visible: page.viewModel !== null && page.viewModel.isGoals
                        heading: "Notes to your future self"
                        guidance: "What matters: work, fitness, relationships."
                        placeholder: "Add a goal…"
                        emptyText: "No goals yet."
                        entry: page.viewModel ? page.viewModel.newGoal : ""
                        isEmpty: page.viewModel ? page.viewModel.goalsEmpty : true
                        rows: page.viewModel ? page.viewModel.goals : null
                        rowComponent: reminderRow
                        onEntryEdited: text => page.viewModel.newGoal = text
                        onAddRequested: page.viewModel.addGoalCommand.execute()
                        headerButton: StyledButton {
                            objectName: "RestoreGoals"
                            classes: "soft"
                            text: "Restore defaults"
                            onClicked: page.viewModel.restoreGoalDefaultsCommand.execute()
                        }
                    }

                    // The quotes.
                    ListSection {
                        objectName: "QuotesSection"
                        visible: page.viewModel !== null && page.viewModel.isQuotes
                        heading: "Lines to steady you"
                        guidance: "One shown at random each pause."
                        placeholder: "Add a quote…"
                        emptyText: "No quotes yet. Warnings skip them."
                        entry: page.viewModel ? page.viewModel.newQuote : ""
                        isEmpty: page.viewModel ? page.viewModel.quotesEmpty : true
                        rows: page.viewModel ? page.viewModel.quotes : null
                        rowComponent: reminderRow
                        onEntryEdited: text => page.viewModel.newQuote = text
                        onAddRequested: page.viewModel.addQuoteCommand.execute()
                        headerButton: StyledButton {
                            objectName: "RestoreQuotes"
                            classes: "soft"
                            text: "Restore defaults"
                            onClicked: page.viewModel.restoreQuoteDefaultsCommand.execute()
                        }
                    }

                    // The picture folders.
                    ImagesPage {
                        objectName: "ImagesSection"
                        visible: page.viewModel !== null && page.viewModel.isImages
                        viewModel: page.viewModel ? page.viewModel.images : null
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }

    Component {
        id: todoRow
        TodoRow {}
    }
    Component {
        id: reminderRow
        ReminderRow {}
    }

    // A section of one list: its heading with a button at the right, then a card with the entry box
    // and its add button, the empty notice and the rows.
    component ListSection: ColumnLayout {
        id: section
        property string heading
        property string guidance
        property string placeholder
        property string emptyText
        property string entry
        property bool isEmpty: true
        property var rows: null
        property Component rowComponent
        property Item headerButton: null
        signal entryEdited(string text)
        signal addRequested()

        Layout.fillWidth: true
        spacing: 18
        onHeaderButtonChanged: if (headerButton) headerButton.parent = buttonHolder
        Component.onCompleted: if (headerButton) headerButton.parent = buttonHolder

        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                spacing: 4
                Layout.fillWidth: true
                StyledText { classes: "h3"; text: section.heading; Layout.fillWidth: true }
                StyledText { classes: "muted"; text: section.guidance; Layout.fillWidth: true }
            }
            Item {
                id: buttonHolder
                implicitWidth: section.headerButton ? section.headerButton.implicitWidth : 0
                implicitHeight: section.headerButton ? section.headerButton.implicitHeight : 0
                Layout.alignment: Qt.AlignVCenter
            }
        }
        Card {
            Layout.fillWidth: true
            padding: 20
            ColumnLayout {
                width: parent.width
                spacing: 12
                RowLayout {
                    Layout.fillWidth: true
                    StyledTextField {
                        objectName: "Entry"
                        Layout.fillWidth: true
                        placeholderText: section.placeholder
                        text: section.entry
                        onTextEdited: section.entryEdited(text)
                        Keys.onReturnPressed: event => {
                            if (event.modifiers === Qt.NoModifier)
                                section.addRequested()
                            else
                                event.accepted = false
                        }
                        Keys.onEnterPressed: event => {
                            if (event.modifiers === Qt.KeypadModifier || event.modifiers === Qt.NoModifier)
                                section.addRequested()
                            else
                                event.accepted = false
                        }
                    }
                    StyledButton {
                        objectName: "Add"
                        classes: "primary add"
                        Layout.leftMargin: 10
                        onClicked: section.addRequested()
                    }
                }
                StyledText {
                    objectName: "EmptyText"
                    classes: "muted"
                    text: section.emptyText
                    visible: section.isEmpty
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Repeater {
                        model: section.rows
                        delegate: Loader {
                            id: rowLoader
                            required property var model
                            readonly property QtObject rowObject: model.item
                            Layout.fillWidth: true
                            sourceComponent: section.rowComponent
                            onLoaded: item.row = Qt.binding(() => rowLoader.rowObject)
                        }
                    }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Quintavel

// The block screen's focus panel: the picture, the to-do list "What you could be doing instead" and
// the goals. Without a picture the lists stand side by side at the top (one list alone at most 760
// wide); with a picture the lists stand in a 420 wide column at its right, the goals above the
// to-dos, and the picture fills the rest, aligned to the top. `listsHeightCap` limits the lists'
// column to the picture's height (set by the block screen).
Item {
    id: root
    objectName: "Root"

    property FocusPanelViewModel viewModel: null
    readonly property bool beside: viewModel ? viewModel.listsBeside : false
    readonly property bool wide: viewModel ? viewModel.isWide : false
    readonly property bool pictureShown: picture.visible
    readonly property alias contentFrame: contentFrame
    readonly property alias listsColumn: listsColumn
    readonly property alias pictureFrame: picture

    Item {
        id: contentFrame
        objectName: "ContentFrame"
        // Beside: the picture and the lists centred as one block.
        readonly property real pictureWidth: picture.visible
            ? Math.min(picture.fitWidth, root.width - (root.beside ? listsColumn.width + 20 : 0)) : 0
        width: root.beside ? pictureWidth + 20 + listsColumn.width : root.width
        height: root.height
        anchors.horizontalCenter: parent.horizontalCenter

        GridLayout {
            id: listsColumn
            objectName: "ListsColumn"
            visible: root.viewModel ? root.viewModel.hasLists : false
            columns: 2
            columnSpacing: 20
            rowSpacing: 0
            property real heightCap: Infinity
            // Not beside, the frame is the panel's width: read from the panel, so that the frame's width
            // never waits on this one's while `beside` changes.
            width: root.beside ? 420 : (root.wide ? root.width : Math.min(760, root.width))
            height: Math.min(implicitHeight, heightCap, root.height)
            x: root.beside ? parent.width - width : (parent.width - width) / 2
            y: 0

            FocusListCard {
                id: goals
                objectName: "GoalsCard"
                visible: root.viewModel ? root.viewModel.showGoals : false
                icon: "IconTarget"
                title: "Your goals"
                guidance: "Notes on why this matters."
                placeholder: "Add a goal…"
                newText: root.viewModel ? root.viewModel.newGoal : ""
                onNewTextEdited: text => root.viewModel.newGoal = text
                addCommand: root.viewModel ? root.viewModel.addGoalCommand : null
                emptyText: "No goals yet. Add one worth remembering."
                hasRows: root.viewModel ? root.viewModel.hasGoals : false
                rows: root.viewModel ? root.viewModel.goals : null
                rowDelegate: ReminderRow {
                    required property var item
                    row: item
                    width: ListView.view ? ListView.view.width : 0
                }
                // Beside the picture the goals come first, above the to-dos.
                Layout.row: root.beside ? 0 : 1
                Layout.column: root.beside || !root.wide ? 0 : 1
                Layout.columnSpan: root.beside || !root.wide ? 2 : 1
                Layout.rowSpan: root.beside && !root.wide ? 2 : 1
                Layout.bottomMargin: root.beside && root.wide ? 20 : 0
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
            }
            FocusListCard {
                id: todos
                objectName: "TodosCard"
                visible: root.viewModel ? root.viewModel.showTodos : false
                icon: "IconCheckSquare"
                title: "What you could be doing instead"
                guidance: "Ideas to get back on track."
                placeholder: "Add a task…"
                maxLength: 200
                newText: root.viewModel ? root.viewModel.newTodo : ""
                onNewTextEdited: text => root.viewModel.newTodo = text
                addCommand: root.viewModel ? root.viewModel.addTodoCommand : null
                emptyText: "Nothing on your list. Add something worth doing."
                hasRows: root.viewModel ? root.viewModel.hasTodos : false
                rows: root.viewModel ? root.viewModel.todos : null
                rowDelegate: TodoRow {
                    required property var item
                    row: item
                    width: ListView.view ? ListView.view.width : 0
                }
                Layout.row: 1
                Layout.column: 0
                Layout.columnSpan: root.beside || !root.wide ? 2 : 1
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
            }
        }

        Rectangle {
            id: picture
            objectName: "PictureFrame"
            visible: root.viewModel ? root.viewModel.hasPicture : false
            // The whole picture visible, its aspect ratio kept.
            readonly property real ratio: image.implicitHeight > 0 ? image.implicitWidth / image.implicitHeight : 1.5
            readonly property real availableWidth: root.beside ? root.width - listsColumn.width - 20 : root.width
            // Below the lists, which are not capped then (the cap, which follows this picture's height,
            // applies beside it only).
            readonly property real availableHeight: root.beside || !listsColumn.visible
                ? root.height : root.height - Math.min(listsColumn.implicitHeight, root.height) - 16
            readonly property real fitWidth: Math.max(0, Math.min(availableWidth, availableHeight * ratio))
            width: Math.min(fitWidth, contentFrame.width)
            height: width / ratio
            x: root.beside ? 0 : (contentFrame.width - width) / 2
            y: root.beside ? 0 : (listsColumn.visible ? listsColumn.height + 16 : 0)
                + Math.max(0, (availableHeight - height) / 2)
            radius: 14
            color: "transparent"
            clip: true
            layer.enabled: false

            // Its texture goes with the window when the prompt closes.
            ShelfPicture {
                id: image
                objectName: "Picture"
                anchors.fill: parent
                source: root.viewModel ? root.viewModel.pictureSource : ""
                smooth: true
            }
        }
    }
}

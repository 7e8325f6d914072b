import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import Quintavel

// The picture folders of the block screen, shown in the block-screen tools page's "Images" section:
// one card per source with its radio button, up to eight thumbnails and the count of the rest; the
// folders the user added can be removed. Folder names are the user's own and show as plain text.
ColumnLayout {
    id: root
    objectName: "Root"

    property ImagesPageViewModel viewModel: null
    readonly property var pal: Style.colors(root)

    spacing: 18

    RowLayout {
        Layout.fillWidth: true
        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            StyledText { classes: "h3"; text: "Pictures for the block screen"; Layout.fillWidth: true }
            StyledText {
                classes: "muted"
                text: "Add a folder to import its pictures. Pick which set the block screen shows."
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
        StyledButton {
            objectName: "SelectFolder"
            classes: "soft"
            text: "Select folder…"
            Layout.alignment: Qt.AlignVCenter
            onClicked: FolderPicker.pickInto(root.viewModel, "Select a folder of pictures to use")
        }
    }

    StyledText {
        objectName: "Status"
        classes: "muted"
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        NumberText.sentence: root.viewModel ? root.viewModel.status : ""
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 18
        Repeater {
            objectName: "Sources"
            model: root.viewModel ? root.viewModel.sources : null
            delegate: Card {
                id: card
                required property ImageSourceOption item
                objectName: "Source"
                Layout.fillWidth: true
                padding: 18
                background: Rectangle {
                    radius: 14
                    color: card.item.isSelected ? root.pal.Surface2 : root.pal.Surface
                    border.width: card.item.isSelected ? 1 : 0
                    border.color: card.item.isSelected ? root.pal.Accent : "transparent"
                }

                ColumnLayout {
                    width: parent.width
                    spacing: 12

                    RowLayout {
                        Layout.fillWidth: true
                        B.RadioButton {
                            id: radio
                            objectName: "Radio"
                            B.ButtonGroup.group: sourceGroup
                            text: card.item.name
                            font.pixelSize: 17
                            font.weight: 600
                            font.family: Theme.bodyFont
                            palette.windowText: root.pal.Text
                            checked: card.item.isSelected
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignVCenter
                            indicator: Rectangle {
                                implicitWidth: 20
                                implicitHeight: 20
                                x: radio.leftPadding
                                y: (radio.height - height) / 2
                                radius: 10
                                color: "transparent"
                                border.width: 2
                                border.color: radio.checked ? root.pal.Accent : root.pal.LineStrong
                                Rectangle {
                                    anchors.centerIn: parent
                                    width: 10
                                    height: 10
                                    radius: 5
                                    color: root.pal.Accent
                                    visible: radio.checked
                                }
                            }
                            contentItem: StyledText {
                                text: parent.text
                                font: parent.font
                                leftPadding: parent.indicator.width + parent.spacing
                                verticalAlignment: Text.AlignVCenter
                                elide: Text.ElideRight
                            }
                            onToggled: {
                                if (checked && root.viewModel)
                                    root.viewModel.select(card.item)
                                checked = Qt.binding(() => card.item.isSelected)
                            }
                        }
                        StyledButton {
                            objectName: "RemoveSource"
                            classes: "ghost"
                            padding: 8
                            visible: !card.item.isBuiltIn
                            Layout.alignment: Qt.AlignVCenter
                            B.ToolTip.visible: hovered
                            B.ToolTip.text: "Remove folder"
                            contentItem: Canvas {
                                implicitWidth: 12
                                implicitHeight: 12
                                onPaint: {
                                    const ctx = getContext("2d")
                                    ctx.reset()
                                    ctx.strokeStyle = root.pal.Muted
                                    ctx.lineWidth = 1.6
                                    ctx.beginPath()
                                    ctx.moveTo(0, 0); ctx.lineTo(12, 12)
                                    ctx.moveTo(12, 0); ctx.lineTo(0, 12)
                                    ctx.stroke()
                                }
                            }
                            onClicked: if (root.viewModel) root.viewModel.remove(card.item)
                        }
                    }
                    StyledText {
                        classes: "muted"
                        text: "Reading the folder…"
                        visible: card.item.isLoading
                    }
                    StyledText {
                        objectName: "Empty"
                        classes: "muted"
                        text: "No images in that folder."
                        visible: card.item.isEmpty
                    }
                    Flow {
                        Layout.fillWidth: true
                        visible: card.item.thumbnails.length > 0
                        spacing: 12
                        Repeater {
                            model: card.item.thumbnails
                            delegate: Rectangle {
                                required property string modelData
                                width: 180
                                height: 120
                                radius: 10
                                clip: true
                                color: root.pal.Surface2
                                Image {
                                    anchors.fill: parent
                                    source: parent.modelData
                                    fillMode: Image.PreserveAspectCrop
                                    asynchronous: false
                                    cache: false
                                }
                            }
                        }
                    }
                    StyledText {
                        objectName: "More"
                        classes: "muted"
                        visible: card.item.hasMore
                        NumberText.sentence: card.item.moreText
                    }
                }
            }
        }
    }

    B.ButtonGroup { id: sourceGroup }
}

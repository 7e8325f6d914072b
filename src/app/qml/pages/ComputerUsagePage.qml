import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import QtQuick.Shapes
import Quintavel

// The "Computer usage" report: the day section (summary, filter, bars and timeline), the four-week
// trend and the period section (week, month or all time with its summary, filter, stacked columns,
// legend and hour heat map). Left and Right step the section pressed last. Everything shown comes from
// the view model; names of apps and sites are plain text.
Item {
    id: page

    property ComputerUsagePageViewModel viewModel: null
    readonly property var pal: Style.colors(page)
    // What the summaries show before the page has a view model.
    property summaryViewModel noSummary

    focus: true
    Component.onCompleted: forceActiveFocus()

    Keys.onPressed: event => {
        if (!page.viewModel || event.modifiers !== Qt.NoModifier)
            return
        if (event.key === Qt.Key_Left) {
            page.viewModel.stepBack()
            event.accepted = true
        } else if (event.key === Qt.Key_Right) {
            page.viewModel.stepForward()
            event.accepted = true
        }
    }

    component ChevronButton: StyledButton {
        classes: "step chev"
        Layout.alignment: Qt.AlignVCenter
        B.ToolTip.visible: hovered && tipText !== ""
        B.ToolTip.text: tipText
        property string tipText
    }

    // One legend row's swatch, name and time.
    component LegendRowContent: RowLayout {
        id: content
        property string swatch
        property string label
        property string time
        property int nameElide: Text.ElideRight
        spacing: 0
        Rectangle {
            Layout.preferredWidth: 10
            Layout.preferredHeight: 10
            radius: 3
            color: HexBrushConverter.convert(content.swatch)
        }
        Item { Layout.preferredWidth: 12 }
        StyledText {
            Layout.fillWidth: true
            font.pixelSize: 14
            elide: content.nameElide
            text: content.label
        }
        StyledText {
            font.pixelSize: 14
            NumberText.figure: content.time
        }
    }

    component FilterBar: SegBar {
        id: bar
        property bool all
        property bool websites
        property bool apps
        property bool ruleApps
        property ICommand command
        StyledButton { classes: bar.all ? "seg selected" : "seg"; text: "All"; onClicked: bar.command.execute(0) }
        StyledButton { classes: bar.websites ? "seg selected" : "seg"; text: "Websites"; onClicked: bar.command.execute(1) }
        StyledButton { classes: bar.apps ? "seg selected" : "seg"; text: "Apps"; onClicked: bar.command.execute(2) }
        StyledButton { classes: bar.ruleApps ? "seg selected" : "seg"; text: "Rule apps"; onClicked: bar.command.execute(3) }
    }

    PageTemplate {
        id: frame
        anchors.fill: parent
        title: "Computer usage"
        wide: true
        spacing: 24
        bodyTopMargin: 28

        // --- Day ---
        Card {
            id: daySection
            objectName: "DaySection"
            classes: page.viewModel && page.viewModel.isDayActive ? "usage active" : "usage"
            Layout.fillWidth: true

            TapHandler {
                gesturePolicy: TapHandler.DragThreshold
                grabPermissions: PointerHandler.ApprovesTakeOverByAnything
                onPressedChanged: if (pressed && page.viewModel) page.viewModel.periodSectionActive = false
            }

            ColumnLayout {
                width: parent.width
                spacing: 0

                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 22
                    ChevronButton {
                        glyph: "IconChevronLeft"
                        tipText: "Previous day (\u2190)"
                        enabled: page.viewModel !== null && page.viewModel.canPrevDay
                        onClicked: page.viewModel.prevDayCommand.execute()
                    }
                    ColumnLayout {
                        Layout.minimumWidth: 200
                        spacing: 2
                        StyledText {
                            classes: "h3"
                            Layout.alignment: Qt.AlignHCenter
                            text: page.viewModel ? page.viewModel.dayTitle : ""
                        }
                        StyledText {
                            classes: "muted"
                            Layout.alignment: Qt.AlignHCenter
                            visible: page.viewModel !== null && page.viewModel.daySub !== ""
                            NumberText.sentence: page.viewModel ? page.viewModel.daySub : ""
                        }
                    }
                    ChevronButton {
                        glyph: "IconChevronRight"
                        tipText: "Next day (\u2192)"
                        enabled: page.viewModel !== null && page.viewModel.canNextDay
                        onClicked: page.viewModel.nextDayCommand.execute()
                    }
                }

                UsageSummaryView {
                    Layout.topMargin: 24
                    summary: page.viewModel ? page.viewModel.daySummary : page.noSummary
                }

                FilterBar {
                    Layout.topMargin: 24
                    Layout.bottomMargin: 18
                    all: page.viewModel !== null && page.viewModel.isDayAll
                    websites: page.viewModel !== null && page.viewModel.isDayWebsites
                    apps: page.viewModel !== null && page.viewModel.isDayApps
                    ruleApps: page.viewModel !== null && page.viewModel.isDayRuleApps
                    command: page.viewModel ? page.viewModel.setDayFilterCommand : null
                }

                GridLayout {
                    id: dayCharts
                    objectName: "DayCharts"
                    readonly property bool stacked: width <= 880
                    visible: page.viewModel !== null && page.viewModel.hasDayData
                    Layout.fillWidth: true
                    columns: stacked ? 1 : 3
                    columnSpacing: 0
                    rowSpacing: 36

                    ColumnLayout {
                        spacing: 14
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        StyledText { classes: "h2"; font.pixelSize: 15; text: "Apps & websites" }
                        UsageBarChart {
                            id: barChart
                            objectName: "DayBarChart"
                            Layout.fillWidth: true
                            Layout.preferredHeight: implicitHeight
                            bars: page.viewModel ? page.viewModel.dayBars : undefined
                            ChartTooltip { chart: barChart }
                        }
                    }
                    Item {
                        visible: !dayCharts.stacked
                        Layout.preferredWidth: 56
                        Layout.minimumWidth: 56
                    }
                    ColumnLayout {
                        spacing: 14
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        StyledText { classes: "h2"; font.pixelSize: 15; text: "Timeline" }
                        UsageTimelineChart {
                            id: timeline
                            objectName: "DayTimeline"
                            Layout.fillWidth: true
                            Layout.preferredHeight: implicitHeight
                            lanes: page.viewModel ? page.viewModel.dayLanes : undefined
                            zone: page.viewModel ? page.viewModel.dayZone : undefined
                            liveTs: page.viewModel ? page.viewModel.dayLiveTs : undefined
                            ChartTooltip { chart: timeline }
                        }
                    }
                }

                StyledText {
                    classes: "body muted"
                    visible: page.viewModel !== null && !page.viewModel.hasDayData
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 48
                    Layout.bottomMargin: 48
                    text: page.viewModel ? page.viewModel.dayEmptyText : ""
                }
            }
        }

        // --- Trend ---
        Card {
            objectName: "TrendSection"
            classes: "usage"
            Layout.fillWidth: true

            ColumnLayout {
                width: parent.width
                spacing: 0
                StyledText { classes: "h2"; font.pixelSize: 15; text: "Last 4 weeks" }
                DailyTrendChart {
                    id: trend
                    objectName: "TrendChart"
                    visible: page.viewModel !== null && page.viewModel.hasTrendChart
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    Layout.preferredHeight: implicitHeight
                    blocks: page.viewModel ? page.viewModel.trendBlocks : undefined
                    showWeekStats: page.viewModel !== null && page.viewModel.trendShowStats
                    ChartTooltip { chart: trend }
                }
                RowLayout {
                    visible: page.viewModel !== null && page.viewModel.showTrendHint
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 28
                    Layout.bottomMargin: 28
                    spacing: 8
                    Shape {
                        Layout.alignment: Qt.AlignVCenter
                        implicitWidth: 20
                        implicitHeight: 20
                        ShapePath {
                            strokeColor: page.pal.Muted
                            strokeWidth: Theme.iconStrokeThickness
                            fillColor: "transparent"
                            capStyle: ShapePath.RoundCap
                            joinStyle: ShapePath.RoundJoin
                            PathSvg { path: "M4,3 V16 H17 M7,16 V12 M10,16 V9 M13,16 V6" }
                        }
                    }
                    StyledText { classes: "body muted"; Layout.alignment: Qt.AlignVCenter; text: "Your trend appears tomorrow." }
                }
            }
        }

        // --- Period ---
        Card {
            id: periodSection
            objectName: "PeriodSection"
            classes: page.viewModel && page.viewModel.isPeriodActive ? "usage active" : "usage"
            Layout.fillWidth: true

            TapHandler {
                gesturePolicy: TapHandler.DragThreshold
                grabPermissions: PointerHandler.ApprovesTakeOverByAnything
                onPressedChanged: if (pressed && page.viewModel) page.viewModel.periodSectionActive = true
            }

            ColumnLayout {
                width: parent.width
                spacing: 0

                SegBar {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.bottomMargin: 18
                    StyledButton {
                        classes: page.viewModel && page.viewModel.isWeek ? "seg selected" : "seg"
                        text: "Week"
                        onClicked: page.viewModel.setPeriodCommand.execute(0)
                    }
                    StyledButton {
                        classes: page.viewModel && page.viewModel.isMonth ? "seg selected" : "seg"
                        text: "Month"
                        onClicked: page.viewModel.setPeriodCommand.execute(1)
                    }
                    StyledButton {
                        classes: page.viewModel && page.viewModel.isAllTime ? "seg selected" : "seg"
                        text: "All time"
                        onClicked: page.viewModel.setPeriodCommand.execute(2)
                    }
                }

                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 22
                    ChevronButton {
                        glyph: "IconChevronLeft"
                        tipText: "Previous (\u2190)"
                        visible: page.viewModel !== null && page.viewModel.showPeriodArrows
                        enabled: page.viewModel !== null && page.viewModel.canPrevPeriod
                        onClicked: page.viewModel.prevPeriodCommand.execute()
                    }
                    ColumnLayout {
                        Layout.minimumWidth: 200
                        spacing: 2
                        StyledText {
                            classes: "h3"
                            Layout.alignment: Qt.AlignHCenter
                            text: page.viewModel ? page.viewModel.periodTitle : ""
                        }
                        StyledText {
                            classes: "muted"
                            Layout.alignment: Qt.AlignHCenter
                            visible: page.viewModel !== null && page.viewModel.periodSub !== ""
                            NumberText.sentence: page.viewModel ? page.viewModel.periodSub : ""
                        }
                    }
                    ChevronButton {
                        glyph: "IconChevronRight"
                        tipText: "Next (\u2192)"
                        visible: page.viewModel !== null && page.viewModel.showPeriodArrows
                        enabled: page.viewModel !== null && page.viewModel.canNextPeriod
                        onClicked: page.viewModel.nextPeriodCommand.execute()
                    }
                }

                UsageSummaryView {
                    Layout.topMargin: 24
                    summary: page.viewModel ? page.viewModel.periodSummary : page.noSummary
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    spacing: 48

                    ColumnLayout {
                        id: periodChartColumn
                        objectName: "PeriodChartColumn"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        spacing: 0
                        FilterBar {
                            Layout.bottomMargin: 18
                            all: page.viewModel !== null && page.viewModel.isPeriodAll
                            websites: page.viewModel !== null && page.viewModel.isPeriodWebsites
                            apps: page.viewModel !== null && page.viewModel.isPeriodApps
                            ruleApps: page.viewModel !== null && page.viewModel.isPeriodRuleApps
                            command: page.viewModel ? page.viewModel.setPeriodFilterCommand : null
                        }
                        StackedBarChart {
                            id: columns
                            objectName: "PeriodColumns"
                            visible: page.viewModel !== null && page.viewModel.hasPeriodData
                            Layout.fillWidth: true
                            Layout.preferredHeight: implicitHeight
                            columns: page.viewModel ? page.viewModel.columns : undefined
                            ChartTooltip { chart: columns }
                        }
                    }

                    ColumnLayout {
                        objectName: "Legend"
                        visible: page.viewModel !== null && page.viewModel.hasPeriodData
                        Layout.preferredWidth: 250
                        Layout.maximumWidth: 250
                        Layout.preferredHeight: periodChartColumn.height
                        Layout.alignment: Qt.AlignTop
                        spacing: 8

                        RowLayout {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 22
                            StyledText {
                                classes: "faint"
                                Layout.fillWidth: true
                                Layout.alignment: Qt.AlignVCenter
                                elide: Text.ElideRight
                                text: page.viewModel ? page.viewModel.legendCaption : ""
                            }
                            StyledButton {
                                classes: "link"
                                text: "Show all \u00D7"
                                font.pixelSize: 12
                                visible: page.viewModel !== null && page.viewModel.hasPick
                                onClicked: page.viewModel.showAllCommand.execute()
                            }
                        }
                        ListView {
                            id: legendList
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            model: page.viewModel ? page.viewModel.legend : null
                            B.ScrollBar.vertical: B.ScrollBar { policy: B.ScrollBar.AsNeeded }
                            delegate: Item {
                                id: row
                                required property string name
                                required property string timeText
                                required property string rowColor
                                required property bool isPicked
                                required property bool isDimmed
                                required property bool isClickable
                                required property bool isOther
                                required property string edgeColor
                                required property int rowIndex
                                width: legendList.width
                                height: 40
                                opacity: isDimmed ? 0.4 : 1

                                StyledButton {
                                    visible: row.isClickable
                                    anchors.fill: parent
                                    anchors.bottomMargin: 4
                                    classes: row.isPicked ? "legend picked" : "legend"
                                    onClicked: page.viewModel.pickLegendCommand.execute(row.rowIndex)
                                    contentItem: LegendRowContent {
                                        swatch: row.rowColor
                                        label: row.name
                                        time: row.timeText
                                    }
                                    Rectangle {
                                        anchors.fill: parent
                                        radius: 9
                                        color: "transparent"
                                        border.width: 1
                                        border.color: row.edgeColor
                                    }
                                }
                                LegendRowContent {
                                    visible: row.isOther
                                    swatch: row.rowColor
                                    label: row.name
                                    time: row.timeText
                                    anchors.fill: parent
                                    anchors.leftMargin: 13
                                    anchors.rightMargin: 13
                                    anchors.bottomMargin: 6
                                    nameElide: Text.ElideNone
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    visible: page.viewModel !== null && page.viewModel.hasPeriodData
                    Layout.fillWidth: true
                    spacing: 0

                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 34
                        Layout.bottomMargin: 14
                        RowLayout {
                            spacing: 8
                            Layout.fillWidth: true
                            StyledText { classes: "h2"; font.pixelSize: 15; text: "By hour" }
                            StyledText {
                                classes: "faint"
                                Layout.alignment: Qt.AlignBottom
                                NumberText.sentence: page.viewModel ? page.viewModel.heatNote : ""
                            }
                        }
                        RowLayout {
                            spacing: 4
                            StyledText { classes: "faint"; Layout.alignment: Qt.AlignVCenter; text: "Less" }
                            Repeater {
                                model: page.viewModel ? page.viewModel.heatKey : []
                                delegate: Rectangle {
                                    required property string modelData
                                    implicitWidth: 14
                                    implicitHeight: 12
                                    radius: 3
                                    color: HexBrushConverter.convert(modelData)
                                }
                            }
                            StyledText { classes: "faint"; Layout.alignment: Qt.AlignVCenter; text: "More" }
                        }
                    }
                    HourHeatmap {
                        id: heat
                        objectName: "HourHeatmap"
                        Layout.fillWidth: true
                        Layout.preferredHeight: implicitHeight
                        rows: page.viewModel ? page.viewModel.heatRows : undefined
                        color: page.viewModel ? page.viewModel.heatColor : "#E3A857"
                        ChartTooltip { chart: heat }
                    }
                }

                StyledText {
                    classes: "body muted"
                    visible: page.viewModel !== null && !page.viewModel.hasPeriodData
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 48
                    Layout.bottomMargin: 48
                    text: page.viewModel ? page.viewModel.periodEmptyText : ""
                }
            }
        }
    }
}

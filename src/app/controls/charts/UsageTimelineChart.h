#pragma once

#include "ChartItem.h"
#include "viewmodels/usage/ChartRecords.h"

#include <QTimeZone>
#include <QVariant>
#include <cstdint>

namespace qv {

// One day of use as horizontal lanes on a clock-time axis: one lane per app or website, one rounded
// block per merged stretch of use. Hovering a block shows its item, its times and length, and the
// sessions of the item in a row around it.
class UsageTimelineChart : public ChartItem {
    Q_OBJECT
    QML_ELEMENT
    // A UsageLaneList.
    Q_PROPERTY(QVariant lanes READ lanes WRITE setLanes NOTIFY lanesChanged)
    // A QTimeZone; the machine's zone until set.
    Q_PROPERTY(QVariant zone READ zone WRITE setZone NOTIFY zoneChanged)
    // Unix seconds, or null.
    Q_PROPERTY(QVariant liveTs READ liveTs WRITE setLiveTs NOTIFY liveTsChanged)

public:
    static constexpr double kPlotLeft = 104;
    static constexpr double kLanesTop = 24;
    static constexpr double kLanePitch = 32;
    static constexpr double kBlockHeight = 14;
    static constexpr double kLabelWidth = 92;
    static constexpr double kMinBlockWidth = 2.5;

    // The hour range of the axis: from the local whole hour of the earliest block, at least 3 hours.
    struct HourSpan {
        std::int64_t From = 0;
        int Hours = 3;
        int LabelStep = 1;
        QTimeZone Zone;

        bool operator==(const HourSpan&) const = default;

        // None when no lane holds a block.
        static std::optional<HourSpan> Of(const UsageLaneList& lanes, const QTimeZone& zone);
        double X(std::int64_t instant, double left, double width) const;
    };

    explicit UsageTimelineChart(QQuickItem* parent = nullptr);

    QVariant lanes() const { return QVariant::fromValue(m_lanes); }
    void setLanes(const QVariant& lanes);
    void SetLanes(UsageLaneList lanes);
    QVariant zone() const { return QVariant::fromValue(m_zone); }
    void setZone(const QVariant& zone);
    void SetZone(const QTimeZone& zone);
    QVariant liveTs() const;
    void setLiveTs(const QVariant& liveTs);
    void SetLiveTs(std::optional<std::int64_t> liveTs);

    double PlotWidth() const;
    // The instant's local time of day in the zone, as Format::TimeOfDay writes it.
    QString Clock(std::int64_t instant) const;
    // The drawn extent of a block: x1 and the drawn width.
    std::pair<double, double> BlockX(const HourSpan& span, const UsageBlock& block) const;
    // The sessions block of the tooltip: the item's run around the block, when it has at least two.
    std::optional<TipSessions> SessionsAround(const std::vector<UsageBlock>& blocks, const UsageBlock& block) const;
    void DrawHours(QPainter& painter, const HourSpan& span, double left, double width, double bottom) const;
    std::optional<ChartTip> TipAt(QPointF point) const override;
    double DesiredHeight() const override;
    void Render(QPainter& painter) override;

signals:
    void lanesChanged();
    void zoneChanged();
    void liveTsChanged();

private:
    UsageLaneList m_lanes;
    QTimeZone m_zone = QTimeZone::systemTimeZone();
    std::optional<std::int64_t> m_liveTs;
};

} // namespace qv

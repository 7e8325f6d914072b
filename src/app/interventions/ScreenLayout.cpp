#include "ScreenLayout.h"

#include "IScaleContentToMonitor.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace qv {

MonitorInfo ScreenLayout::Describe(const QScreen& screen)
{
    const QRect logical = screen.geometry();
    const double scaling = screen.devicePixelRatio();
    // The toolkit keeps a screen's origin in pixels and divides only its size by the scaling.
    const QRect bounds(logical.topLeft(),
        QSize(static_cast<int>(std::lround(logical.width() * scaling)),
            static_cast<int>(std::lround(logical.height() * scaling))));
    const QString name = screen.name();
    const std::int64_t handle
        = name.isEmpty() ? 0 : static_cast<std::int64_t>(qHash(name, 0x51a7)) | (std::int64_t { 1 } << 40);
    return MonitorInfo { .Id = MonitorId::Of(handle, bounds),
        .Bounds = bounds,
        .Scaling = scaling,
        .IsPrimary = QGuiApplication::primaryScreen() == &screen };
}

QList<MonitorInfo> ScreenLayout::Snapshot()
{
    QList<MonitorInfo> monitors;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        monitors.append(Describe(*screen));
    }
    return monitors;
}

std::optional<MonitorInfo> ScreenLayout::Target(const QList<MonitorInfo>& monitors, const MonitorId& id)
{
    for (const MonitorInfo& monitor : monitors) {
        if (monitor.Id == id) {
            return monitor;
        }
    }
    for (const MonitorInfo& monitor : monitors) {
        if (monitor.IsPrimary) {
            return monitor;
        }
    }
    if (monitors.isEmpty()) {
        return std::nullopt;
    }
    return monitors.first();
}

QList<MonitorInfo> ScreenLayout::OtherScreens(const QList<MonitorInfo>& monitors, const MonitorId& id)
{
    QList<MonitorInfo> others;
    for (const MonitorInfo& monitor : monitors) {
        if (!(monitor.Id == id)) {
            others.append(monitor);
        }
    }
    return others;
}

bool ScreenLayout::SameGeometry(const MonitorInfo& a, const MonitorInfo& b)
{
    return a.Bounds == b.Bounds && std::abs(a.Scaling - b.Scaling) < 0.0001;
}

double ScreenLayout::ContentScale(const MonitorInfo& monitor)
{
    const double scaling = monitor.Scaling > 0 ? monitor.Scaling : 1.0;
    const double fit
        = std::min(monitor.Bounds.width() / scaling / kDesignWidth, monitor.Bounds.height() / scaling / kDesignHeight);
    return std::clamp(fit, kMinContentScale, kMaxContentScale);
}

void ScreenLayout::Fill(QWindow& window, const MonitorInfo& monitor)
{
    const double scaling = monitor.Scaling > 0 ? monitor.Scaling : 1.0;
    window.setGeometry(QRect(monitor.Bounds.topLeft(),
        QSize(static_cast<int>(std::lround(monitor.Bounds.width() / scaling)),
            static_cast<int>(std::lround(monitor.Bounds.height() / scaling)))));
    if (auto* scaled = dynamic_cast<IScaleContentToMonitor*>(&window)) {
        scaled->SetContentScale(ContentScale(monitor));
    }
}

} // namespace qv

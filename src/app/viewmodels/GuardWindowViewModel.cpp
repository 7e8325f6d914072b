#include "GuardWindowViewModel.h"

#include "common/IClock.h"
#include "services/IEmergencyBypassService.h"

#include <cmath>
#include <limits>

namespace qv {

GuardWindowViewModel::GuardWindowViewModel(IEmergencyBypassService& bypass, const IClock& clock, QObject* parent)
    : ViewModelBase(parent)
    , m_bypass(bypass)
    , m_clock(clock)
    , m_createdAtMs(clock.GetTimestampMs())
{
}

bool GuardWindowViewModel::CanShakeOut() const
{
    return ShakeAllowed() && m_bypass.CanBypass();
}

void GuardWindowViewModel::onPointerX(double x)
{
    if (!CanShakeOut()) {
        return;
    }
    const std::int64_t now = m_clock.GetTimestampMs();
    // Never negative, and saturating rather than wrapping.
    const std::int64_t ms = now >= m_createdAtMs ? now - m_createdAtMs : 0;
    if (m_shake.Feed(x, ms) && m_bypass.TryConsume()) {
        OnShakeOut();
    }
}

QString GuardWindowViewModel::FormatCountdown(double seconds)
{
    const double up = std::ceil(std::max(0.0, seconds));
    const auto total = up >= static_cast<double>(std::numeric_limits<qint64>::max() / 2)
        ? std::numeric_limits<qint64>::max() / 2
        : static_cast<qint64>(up);
    const qint64 hours = total / 3600;
    const qint64 minutes = (total % 3600) / 60;
    const qint64 secs = total % 60;
    const QString mmss = QStringLiteral("%1:%2")
                             .arg(minutes, hours > 0 ? 2 : 1, 10, QLatin1Char('0'))
                             .arg(secs, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + mmss : mmss;
}

} // namespace qv

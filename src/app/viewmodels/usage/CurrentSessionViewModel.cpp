#include "CurrentSessionViewModel.h"

#include "continuity/ContinuousUseMonitor.h"
#include "reporting/Format.h"
#include "reporting/ISessionQuery.h"
#include "reporting/SessionTotals.h"
#include "services/Messenger.h"
#include "services/SettingsChangedMessage.h"

#include <stdexcept>

namespace qv {

CurrentSessionViewModel::CurrentSessionViewModel(
    ISessionQuery& sessions, const ContinuousUseMonitor& monitor, Messenger* messenger, QObject* parent)
    : ViewModelBase(parent)
    , m_sessions(sessions)
    , m_monitor(monitor)
{
    if (messenger == nullptr) {
        throw std::invalid_argument("messenger");
    }
    messenger->Register<SettingsChangedMessage>(
        this, [](CurrentSessionViewModel* self, const SettingsChangedMessage&) { self->Refresh(); });
}

void CurrentSessionViewModel::Refresh()
{
    RefreshStretch();
    RefreshTally();
    m_slowTick.Reset();
}

void CurrentSessionViewModel::OnSecond()
{
    RefreshStretch();
    if (m_slowTick.Next()) {
        RefreshTally();
    }
}

void CurrentSessionViewModel::RefreshStretch()
{
    const int unbroken = m_monitor.UnbrokenSec();
    const int limit = m_monitor.LimitSec();
    SetProperty(m_sessionValue, unbroken == 0 ? QStringLiteral("Not in a session") : Format::DurationSec(unbroken),
        { "sessionValue" });
    SetProperty(m_sessionOverLimit, limit > 0 && unbroken >= limit, { "sessionOverLimit", "sessionValueBrushKey" });
    SetProperty(m_hasBar, m_monitor.LimitEnabled() && limit > 0, { "hasBar" });
    SetProperty(m_barMax, static_cast<double>(std::max(limit, 1)), { "barMax" });
    SetProperty(m_barValue, static_cast<double>(std::min(unbroken, limit)), { "barValue" });
    SetProperty(m_sessionLimitText, LimitText(), { "sessionLimitText" });
}

QString CurrentSessionViewModel::LimitText() const
{
    if (!m_monitor.LimitEnabled()) {
        return QStringLiteral("No session limit set");
    }
    const auto upcoming = m_monitor.Upcoming();
    return QStringLiteral("Next warning in ") + Format::Duration(upcoming ? upcoming->SecondsLeft() : 0);
}

void CurrentSessionViewModel::RefreshTally()
{
    const SessionDayReport report = m_sessions.ForDay(std::nullopt);
    const int n = report.Count();
    QString text;
    if (n == 0) {
        text = QStringLiteral("No sessions yet today");
    } else {
        text = (n == 1 ? QStringLiteral("1 session today") : QString::number(n) + QStringLiteral(" sessions today"))
            + QStringLiteral("  \u00B7  longest ") + Format::Duration(SessionTotals::Longest(report.Sessions))
            + QStringLiteral("  \u00B7  avg ") + Format::Duration(SessionTotals::Average(report.Sessions));
    }
    SetProperty(m_sessionsTodayText, text, { "sessionsTodayText" });
}

} // namespace qv

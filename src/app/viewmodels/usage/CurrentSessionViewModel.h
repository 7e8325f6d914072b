#pragma once

#include "viewmodels/SlowTick.h"
#include "viewmodels/ViewModelBase.h"

#include <QString>

namespace qv {

class ContinuousUseMonitor;
class ISessionQuery;
class Messenger;

// The current-session figure: how long the computer has been used without a break, against the
// continuous-use limit (bar, warning colour, time to the next warning), and a tally of today's
// sessions. One instance for the run, shared by the usage page and the time-limits page. The stretch
// is refreshed every second, the tally (which rebuilds today's sessions) every fifth second, on a
// settings change and when a host page is shown. UI thread only.
class CurrentSessionViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(QString sessionValue READ sessionValue NOTIFY sessionValueChanged)
    Q_PROPERTY(QString sessionLimitText READ sessionLimitText NOTIFY sessionLimitTextChanged)
    Q_PROPERTY(QString sessionsTodayText READ sessionsTodayText NOTIFY sessionsTodayTextChanged)
    Q_PROPERTY(bool sessionOverLimit READ sessionOverLimit NOTIFY sessionOverLimitChanged)
    Q_PROPERTY(bool hasBar READ hasBar NOTIFY hasBarChanged)
    Q_PROPERTY(double barValue READ barValue NOTIFY barValueChanged)
    Q_PROPERTY(double barMax READ barMax NOTIFY barMaxChanged)
    Q_PROPERTY(QString sessionValueBrushKey READ sessionValueBrushKey NOTIFY sessionValueBrushKeyChanged)

public:
    // Registers for SettingsChangedMessage. The messenger is required (std::invalid_argument naming
    // "messenger"); the query, monitor and messenger must outlive the view model.
    CurrentSessionViewModel(
        ISessionQuery& sessions, const ContinuousUseMonitor& monitor, Messenger* messenger, QObject* parent = nullptr);

    // The stretch and the tally now; the next tally five seconds later.
    void Refresh();
    // Once a second while a host page is shown: the stretch, and the tally every fifth call.
    void OnSecond();

    QString sessionValue() const { return m_sessionValue; }
    QString sessionLimitText() const { return m_sessionLimitText; }
    QString sessionsTodayText() const { return m_sessionsTodayText; }
    bool sessionOverLimit() const { return m_sessionOverLimit; }
    bool hasBar() const { return m_hasBar; }
    double barValue() const { return m_barValue; }
    double barMax() const { return m_barMax; }
    QString sessionValueBrushKey() const
    {
        return m_sessionOverLimit ? QStringLiteral("Danger") : QStringLiteral("AccentInk");
    }

signals:
    void sessionValueChanged();
    void sessionLimitTextChanged();
    void sessionsTodayTextChanged();
    void sessionOverLimitChanged();
    void hasBarChanged();
    void barValueChanged();
    void barMaxChanged();
    void sessionValueBrushKeyChanged();

private:
    void RefreshStretch();
    void RefreshTally();
    QString LimitText() const;

    ISessionQuery& m_sessions;
    const ContinuousUseMonitor& m_monitor;
    SlowTick m_slowTick;

    QString m_sessionValue;
    QString m_sessionLimitText;
    QString m_sessionsTodayText;
    bool m_sessionOverLimit = false;
    bool m_hasBar = false;
    double m_barValue = 0;
    double m_barMax = 1;
};

} // namespace qv

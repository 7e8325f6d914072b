#pragma once

#include "viewmodels/ViewModelBase.h"

#include <QString>

namespace qv {

class DailyUsageTargetMonitor;
class IComputerUsageQuery;
class UsageHistory;

// Today's screen-time figure: the counted time of the usage day, the comparison with yesterday at the
// same clock time, what is left of the daily target (with its bar), and the day's share of waking
// life in three bands. One instance for the run, shared by the usage page and the time-limits page,
// which call Refresh when shown and once a second while shown. UI thread only.
class ScreenTimeTodayViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(QString screenTime READ screenTime NOTIFY screenTimeChanged)
    Q_PROPERTY(QString compareText READ compareText NOTIFY compareTextChanged)
    Q_PROPERTY(bool compareIsGood READ compareIsGood NOTIFY compareIsGoodChanged)
    Q_PROPERTY(bool compareIsBad READ compareIsBad NOTIFY compareIsBadChanged)
    Q_PROPERTY(QString dailyLeftText READ dailyLeftText NOTIFY dailyLeftTextChanged)
    Q_PROPERTY(bool dailyLimitPassed READ dailyLimitPassed NOTIFY dailyLimitPassedChanged)
    Q_PROPERTY(double barValue READ barValue NOTIFY barValueChanged)
    Q_PROPERTY(double barMax READ barMax NOTIFY barMaxChanged)
    Q_PROPERTY(int lifePercent READ lifePercent NOTIFY lifePercentChanged)
    Q_PROPERTY(bool hasCompare READ hasCompare NOTIFY hasCompareChanged)
    Q_PROPERTY(bool hasDailyLeft READ hasDailyLeft NOTIFY hasDailyLeftChanged)
    Q_PROPERTY(QString lifePercentText READ lifePercentText NOTIFY lifePercentTextChanged)
    Q_PROPERTY(bool lifeIsLow READ lifeIsLow NOTIFY lifeIsLowChanged)
    Q_PROPERTY(bool lifeIsMid READ lifeIsMid NOTIFY lifeIsMidChanged)
    Q_PROPERTY(bool lifeIsHigh READ lifeIsHigh NOTIFY lifeIsHighChanged)
    Q_PROPERTY(double lifeBarValue READ lifeBarValue NOTIFY lifeBarValueChanged)
    Q_PROPERTY(bool lifeBarOver READ lifeBarOver NOTIFY lifeBarOverChanged)

public:
    // The history gives today's total (on the query's clock); all three must outlive the view model.
    ScreenTimeTodayViewModel(IComputerUsageQuery& query, UsageHistory& history, const DailyUsageTargetMonitor& target,
        QObject* parent = nullptr);

    // Recomputes every figure from the current data.
    void Refresh();

    QString screenTime() const { return m_screenTime; }
    QString compareText() const { return m_compareText; }
    bool compareIsGood() const { return m_compareIsGood; }
    bool compareIsBad() const { return m_compareIsBad; }
    QString dailyLeftText() const { return m_dailyLeftText; }
    bool dailyLimitPassed() const { return m_dailyLimitPassed; }
    double barValue() const { return m_barValue; }
    double barMax() const { return m_barMax; }
    int lifePercent() const { return m_lifePercent; }
    bool hasCompare() const { return !m_compareText.isEmpty(); }
    bool hasDailyLeft() const { return !m_dailyLeftText.isEmpty(); }
    QString lifePercentText() const { return QString::number(m_lifePercent); }
    bool lifeIsLow() const { return m_lifePercent < 10; }
    bool lifeIsMid() const { return m_lifePercent >= 10 && m_lifePercent <= 25; }
    bool lifeIsHigh() const { return m_lifePercent > 25; }
    double lifeBarValue() const { return std::min(m_lifePercent, 100); }
    bool lifeBarOver() const { return m_lifePercent > 100; }

signals:
    void screenTimeChanged();
    void compareTextChanged();
    void compareIsGoodChanged();
    void compareIsBadChanged();
    void dailyLeftTextChanged();
    void dailyLimitPassedChanged();
    void barValueChanged();
    void barMaxChanged();
    void lifePercentChanged();
    void hasCompareChanged();
    void hasDailyLeftChanged();
    void lifePercentTextChanged();
    void lifeIsLowChanged();
    void lifeIsMidChanged();
    void lifeIsHighChanged();
    void lifeBarValueChanged();
    void lifeBarOverChanged();

private:
    void RefreshDailyLeft(int used);

    IComputerUsageQuery& m_query;
    UsageHistory& m_history;
    const DailyUsageTargetMonitor& m_target;

    QString m_screenTime;
    QString m_compareText;
    bool m_compareIsGood = false;
    bool m_compareIsBad = false;
    QString m_dailyLeftText;
    bool m_dailyLimitPassed = false;
    double m_barValue = 0;
    double m_barMax = 1;
    int m_lifePercent = 0;
};

} // namespace qv

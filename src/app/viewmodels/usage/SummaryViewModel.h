#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qv {

class CurrentSessionViewModel;
class ScreenTimeTodayViewModel;

// The figures of one summary row of the usage report, for a day or a period. An immutable value;
// the live figures are set only in the summary of today. Equal when the 14 figures are equal and the
// live figures are the same instances.
class SummaryViewModel {
    Q_GADGET
    QML_VALUE_TYPE(summaryViewModel)
    Q_PROPERTY(QString screenTime MEMBER ScreenTime CONSTANT)
    Q_PROPERTY(QString screenSub MEMBER ScreenSub CONSTANT)
    Q_PROPERTY(QString compareText MEMBER CompareText CONSTANT)
    Q_PROPERTY(bool compareIsGood MEMBER CompareIsGood CONSTANT)
    Q_PROPERTY(bool compareIsBad MEMBER CompareIsBad CONSTANT)
    Q_PROPERTY(QString topApp MEMBER TopApp CONSTANT)
    Q_PROPERTY(QString topAppTime MEMBER TopAppTime CONSTANT)
    Q_PROPERTY(QString topWebsite MEMBER TopWebsite CONSTANT)
    Q_PROPERTY(QString topWebsiteTime MEMBER TopWebsiteTime CONSTANT)
    Q_PROPERTY(QString sessions MEMBER Sessions CONSTANT)
    Q_PROPERTY(QString sessionsSub MEMBER SessionsSub CONSTANT)
    Q_PROPERTY(QString useSpan MEMBER UseSpan CONSTANT)
    Q_PROPERTY(QString useSpanSub MEMBER UseSpanSub CONSTANT)
    Q_PROPERTY(int lifePercent MEMBER LifePercent CONSTANT)
    Q_PROPERTY(QObject* live READ live CONSTANT)
    Q_PROPERTY(QObject* liveSession READ liveSession CONSTANT)
    Q_PROPERTY(bool hasScreenSub READ HasScreenSub CONSTANT)
    Q_PROPERTY(bool hasCompare READ HasCompare CONSTANT)
    Q_PROPERTY(bool isLive READ IsLive CONSTANT)
    Q_PROPERTY(QString lifeText READ LifeText CONSTANT)
    Q_PROPERTY(QString lifePercentText READ LifePercentText CONSTANT)
    Q_PROPERTY(bool lifeIsLow READ LifeIsLow CONSTANT)
    Q_PROPERTY(bool lifeIsMid READ LifeIsMid CONSTANT)
    Q_PROPERTY(bool lifeIsHigh READ LifeIsHigh CONSTANT)
    Q_PROPERTY(double lifeBarValue READ LifeBarValue CONSTANT)
    Q_PROPERTY(bool lifeBarOver READ LifeBarOver CONSTANT)

public:
    SummaryViewModel() = default;
    SummaryViewModel(QString screenTime, QString screenSub, QString compareText, bool compareIsGood, bool compareIsBad,
        QString topApp, QString topAppTime, QString topWebsite, QString topWebsiteTime, QString sessions,
        QString sessionsSub, QString useSpan, QString useSpanSub, int lifePercent);

    // The shared empty summary: every text empty, no flag, 0 %, no live figures.
    static const SummaryViewModel& Empty();
    // A copy with the live figures of today.
    SummaryViewModel WithLive(ScreenTimeTodayViewModel* live, CurrentSessionViewModel* liveSession) const;

    QString ScreenTime;
    QString ScreenSub;
    QString CompareText;
    bool CompareIsGood = false;
    bool CompareIsBad = false;
    QString TopApp;
    QString TopAppTime;
    QString TopWebsite;
    QString TopWebsiteTime;
    QString Sessions;
    QString SessionsSub;
    QString UseSpan;
    QString UseSpanSub;
    int LifePercent = 0;
    ScreenTimeTodayViewModel* Live = nullptr;
    CurrentSessionViewModel* LiveSession = nullptr;

    bool HasScreenSub() const { return !ScreenSub.isEmpty(); }
    bool HasCompare() const { return !CompareText.isEmpty(); }
    bool IsLive() const { return Live != nullptr; }
    QString LifeText() const;
    QString LifePercentText() const { return QString::number(LifePercent); }
    bool LifeIsLow() const { return LifePercent < 10; }
    bool LifeIsMid() const { return LifePercent >= 10 && LifePercent <= 25; }
    bool LifeIsHigh() const { return LifePercent > 25; }
    double LifeBarValue() const { return std::min(LifePercent, 100); }
    bool LifeBarOver() const { return LifePercent > 100; }

    QObject* live() const;
    QObject* liveSession() const;

    bool operator==(const SummaryViewModel&) const = default;
};

} // namespace qv

Q_DECLARE_METATYPE(qv::SummaryViewModel)

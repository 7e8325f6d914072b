#include "SummaryViewModel.h"

#include "CurrentSessionViewModel.h"
#include "ScreenTimeTodayViewModel.h"
#include "reporting/Format.h"

namespace qv {

SummaryViewModel::SummaryViewModel(QString screenTime, QString screenSub, QString compareText, bool compareIsGood,
    bool compareIsBad, QString topApp, QString topAppTime, QString topWebsite, QString topWebsiteTime, QString sessions,
    QString sessionsSub, QString useSpan, QString useSpanSub, int lifePercent)
    : ScreenTime(std::move(screenTime))
    , ScreenSub(std::move(screenSub))
    , CompareText(std::move(compareText))
    , CompareIsGood(compareIsGood)
    , CompareIsBad(compareIsBad)
    , TopApp(std::move(topApp))
    , TopAppTime(std::move(topAppTime))
    , TopWebsite(std::move(topWebsite))
    , TopWebsiteTime(std::move(topWebsiteTime))
    , Sessions(std::move(sessions))
    , SessionsSub(std::move(sessionsSub))
    , UseSpan(std::move(useSpan))
    , UseSpanSub(std::move(useSpanSub))
    , LifePercent(lifePercent)
{
}

const SummaryViewModel& SummaryViewModel::Empty()
{
    static const SummaryViewModel empty;
    return empty;
}

SummaryViewModel SummaryViewModel::WithLive(ScreenTimeTodayViewModel* live, CurrentSessionViewModel* liveSession) const
{
    SummaryViewModel copy = *this;
    copy.Live = live;
    copy.LiveSession = liveSession;
    return copy;
}

QString SummaryViewModel::LifeText() const
{
    return Format::LifeText(LifePercent);
}

QObject* SummaryViewModel::live() const
{
    return Live;
}

QObject* SummaryViewModel::liveSession() const
{
    return LiveSession;
}

} // namespace qv

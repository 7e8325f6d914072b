#include "BlockScreenViewModel.h"

#include "FocusPanelViewModel.h"
#include "services/IEmergencyBypassService.h"
#include "snooze/BlockScreenConfig.h"
#include "snooze/BlockScreenImages.h"

#include <algorithm>
#include <utility>

namespace qv {

BlockScreenViewModel::BlockScreenViewModel(FocusContent& content, IBlockScreenPictures& pictures,
    const BlockScreenConfig& config, IEmergencyBypassService& bypass, QString reason, QString reasonDetail,
    bool showsTimes, const IClock& clock, std::shared_ptr<IUiDispatcher> dispatcher, QObject* parent)
    : GuardWindowViewModel(bypass, clock, parent)
    , m_focus(new FocusPanelViewModel(content, pictures, config.ShowQuote, config.ShowTodos, config.ShowGoals,
          config.ShowImage, BlockScreenImages::EffectiveImageFolder(config), std::move(dispatcher), this))
    , m_reason(std::move(reason))
    , m_reasonDetail(std::move(reasonDetail))
    , m_reasonVisible(config.ShowReason && !m_reason.isEmpty())
    , m_reasonDetailVisible(m_reasonVisible && !m_reasonDetail.isEmpty())
    , m_timeVisible(showsTimes && config.ShowTime)
    , m_progressVisible(showsTimes && config.ShowProgressBar)
{
}

bool BlockScreenViewModel::statusCentered() const
{
    return !waysOutVisible() && !m_focus->hasQuote();
}

QString BlockScreenViewModel::emergencyHint() const
{
    return QStringLiteral("Stuck? Shake to get out (") + QString::number(Bypass().Remaining())
        + QStringLiteral(" left today).");
}

bool BlockScreenViewModel::focusVisible() const
{
    return m_focus->hasContent();
}

void BlockScreenViewModel::SetCountdown(double secondsLeft, double totalSeconds)
{
    SetProperty(m_countdownText, FormatCountdown(secondsLeft), { "countdownText" });
    const double fraction = totalSeconds > 0 ? std::clamp((totalSeconds - secondsLeft) / totalSeconds, 0.0, 1.0) : 1.0;
    SetProperty(m_countdownFraction, fraction, { "countdownFraction" });
}

void BlockScreenViewModel::RefreshEmergencyHint()
{
    OnPropertyChanged("emergencyHintVisible");
    OnPropertyChanged("emergencyHint");
}

} // namespace qv

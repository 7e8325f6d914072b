#include "LimitPromptViewModel.h"

#include <utility>

namespace qv {

LimitPromptViewModel::LimitPromptViewModel(const GuardPromptSetup& setup, FocusContent& content,
    IBlockScreenPictures& pictures, IAppSettingsService& settings, IEmergencyBypassService& bypass, const IClock& clock,
    AnswerCallback onAnswer, std::shared_ptr<IUiDispatcher> dispatcher, QObject* parent)
    : GuardPromptViewModel(setup, content, pictures, settings, bypass, clock, std::move(dispatcher), parent)
    , m_onAnswer(std::move(onAnswer))
{
}

void LimitPromptViewModel::OnAnswered(PromptAnswer answer)
{
    if (m_onAnswer) {
        m_onAnswer(answer);
    }
}

} // namespace qv

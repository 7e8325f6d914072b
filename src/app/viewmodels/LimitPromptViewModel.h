#pragma once

#include "GuardPromptViewModel.h"

#include <functional>

namespace qv {

// The prompt the program shows for every full-screen warning or block and for the manual block: its
// answer goes to the callback given when it is made.
class LimitPromptViewModel : public GuardPromptViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the program when a warning or block is due")

public:
    using AnswerCallback = std::function<void(PromptAnswer answer)>;

    LimitPromptViewModel(const GuardPromptSetup& setup, FocusContent& content, IBlockScreenPictures& pictures,
        IAppSettingsService& settings, IEmergencyBypassService& bypass, const IClock& clock, AnswerCallback onAnswer,
        std::shared_ptr<IUiDispatcher> dispatcher = nullptr, QObject* parent = nullptr);

protected:
    void OnAnswered(PromptAnswer answer) override;

private:
    AnswerCallback m_onAnswer;
};

} // namespace qv

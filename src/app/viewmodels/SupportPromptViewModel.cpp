#include "SupportPromptViewModel.h"

#include "RelayCommand.h"

namespace qv {

SupportPromptViewModel::SupportPromptViewModel(QObject* parent)
    : ViewModelBase(parent)
{
}

ICommand* SupportPromptViewModel::Command(RelayCommand*& slot, SupportPromptAnswer answer)
{
    if (slot == nullptr) {
        slot = new RelayCommand(
            QStringLiteral("support prompt answer failed"), [this, answer](const QVariant&) { Answer(answer); }, {},
            this);
    }
    return slot;
}

ICommand* SupportPromptViewModel::donateCommand()
{
    return Command(m_donate, SupportPromptAnswer::Donate);
}

ICommand* SupportPromptViewModel::nopeCommand()
{
    return Command(m_nope, SupportPromptAnswer::Nope);
}

ICommand* SupportPromptViewModel::remindLaterCommand()
{
    return Command(m_remindLater, SupportPromptAnswer::RemindLater);
}

void SupportPromptViewModel::Answer(SupportPromptAnswer answer)
{
    if (m_result) {
        return;
    }
    m_result = answer;
    emit answered(static_cast<int>(answer));
}

} // namespace qv

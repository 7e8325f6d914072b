#include "BlockConfirmDialogViewModel.h"

#include "RelayCommand.h"

namespace qv {

BlockConfirmDialogViewModel::BlockConfirmDialogViewModel(int minutes, QObject* parent)
    : BlockConfirmDialogViewModel(QStringLiteral("Block everything now?"),
        QStringLiteral("A full-screen block covers everything for ") + QString::number(minutes)
            + QStringLiteral(" minutes. Only the ways out you picked can end it early."),
        QStringLiteral("Block ") + QString::number(minutes) + QStringLiteral(" min"), parent)
{
}

BlockConfirmDialogViewModel::BlockConfirmDialogViewModel(
    QString title, QString body, QString confirmText, QObject* parent)
    : ViewModelBase(parent)
    , m_title(std::move(title))
    , m_body(std::move(body))
    , m_confirmText(std::move(confirmText))
{
}

ICommand* BlockConfirmDialogViewModel::confirmCommand()
{
    return MakeOnce(
        m_confirm, QStringLiteral("confirmation failed"), [this](const QVariant&) { Confirm(); }, {}, this);
}

ICommand* BlockConfirmDialogViewModel::cancelCommand()
{
    return MakeOnce(
        m_cancel, QStringLiteral("confirmation cancel failed"), [this](const QVariant&) { Cancel(); }, {}, this);
}

void BlockConfirmDialogViewModel::Answer(bool confirmed)
{
    if (m_result) {
        return;
    }
    m_result = confirmed;
    emit answered(confirmed);
}

} // namespace qv

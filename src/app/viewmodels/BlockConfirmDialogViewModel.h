#pragma once

#include "ViewModelBase.h"

#include <QString>
#include <optional>

namespace qv {

class ICommand;
class RelayCommand;

// The program's small yes-or-no question: the manual block's confirmation, or a plain confirmation
// with the caller's texts. The first answer counts; the window closing answers false. UI thread only.
class BlockConfirmDialogViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the program when it asks for a confirmation")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString body READ body CONSTANT)
    Q_PROPERTY(QString confirmText READ confirmText CONSTANT)
    Q_PROPERTY(qv::ICommand* confirmCommand READ confirmCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* cancelCommand READ cancelCommand CONSTANT)

public:
    // The manual block's question for a block of that many minutes.
    explicit BlockConfirmDialogViewModel(int minutes, QObject* parent = nullptr);
    BlockConfirmDialogViewModel(QString title, QString body, QString confirmText, QObject* parent = nullptr);

    QString title() const { return m_title; }
    QString body() const { return m_body; }
    QString confirmText() const { return m_confirmText; }
    ICommand* confirmCommand();
    ICommand* cancelCommand();

    void Confirm() { Answer(true); }
    void Cancel() { Answer(false); }
    // The window closed: false, unless an answer was given.
    Q_INVOKABLE void closed() { Answer(false); }

    std::optional<bool> Result() const { return m_result; }

signals:
    // Raised once, with the first answer.
    void answered(bool confirmed);

private:
    void Answer(bool confirmed);

    const QString m_title;
    const QString m_body;
    const QString m_confirmText;
    std::optional<bool> m_result;
    RelayCommand* m_confirm = nullptr;
    RelayCommand* m_cancel = nullptr;
};

} // namespace qv

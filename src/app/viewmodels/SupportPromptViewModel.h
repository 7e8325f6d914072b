#pragma once

#include "ViewModelBase.h"
#include "services/SupportPromptAnswer.h"

#include <optional>

namespace qv {

class ICommand;
class RelayCommand;

// The support prompt's three answers. The first answer counts; the window closing answers RemindLater.
// UI thread only.
class SupportPromptViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the program when the support prompt is due")
    Q_PROPERTY(qv::ICommand* donateCommand READ donateCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* nopeCommand READ nopeCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* remindLaterCommand READ remindLaterCommand CONSTANT)

public:
    explicit SupportPromptViewModel(QObject* parent = nullptr);

    ICommand* donateCommand();
    ICommand* nopeCommand();
    ICommand* remindLaterCommand();

    void Answer(SupportPromptAnswer answer);
    // The window closed: RemindLater, unless an answer was given.
    Q_INVOKABLE void closed() { Answer(SupportPromptAnswer::RemindLater); }

    std::optional<SupportPromptAnswer> Result() const { return m_result; }

signals:
    // Raised once, with the first answer (a SupportPromptAnswer).
    void answered(int answer);

private:
    ICommand* Command(RelayCommand*& slot, SupportPromptAnswer answer);

    std::optional<SupportPromptAnswer> m_result;
    RelayCommand* m_donate = nullptr;
    RelayCommand* m_nope = nullptr;
    RelayCommand* m_remindLater = nullptr;
};

} // namespace qv

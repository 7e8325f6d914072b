#pragma once

#include "BlockScreenViewModel.h"
#include "ICommand.h"
#include "IGuardWindowViewModel.h"
#include "guard/RuleEnums.h"
#include "services/GuardPromptSetup.h"
#include "services/IGuardPrompt.h"

#include <QString>
#include <cstdint>

namespace qv {

class IAppSettingsService;
class RelayCommand;

// A full-screen warning or block: how long the user must wait, whether a sentence must be typed, which
// ways out it offers and when each becomes usable, when it closes by itself, the emergency shake, and
// its one answer, which it logs and hands to OnAnswered before asking its window to close. The window
// drives it with Tick every 200 ms. UI thread only.
class GuardPromptViewModel : public BlockScreenViewModel, public IGuardWindowViewModel, public IGuardPrompt {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the program when a warning or block is due")
    Q_PROPERTY(qint64 groupId READ groupId CONSTANT)
    Q_PROPERTY(qint64 targetWindowId READ targetWindowId CONSTANT)
    Q_PROPERTY(bool sentenceRequired READ sentenceRequired CONSTANT)
    Q_PROPERTY(QString confessionSentence READ confessionSentence CONSTANT)
    Q_PROPERTY(QString confessionTyped READ confessionTyped WRITE setConfessionTyped NOTIFY confessionTypedChanged)
    Q_PROPERTY(bool confessionEnabled READ confessionEnabled NOTIFY confessionEnabledChanged)
    Q_PROPERTY(QString dismissCountdown READ dismissCountdown NOTIFY dismissCountdownChanged)
    Q_PROPERTY(bool dismissEnabled READ dismissEnabled NOTIFY dismissEnabledChanged)
    Q_PROPERTY(bool dismissVisible READ dismissVisible CONSTANT)
    Q_PROPERTY(bool sentenceSubmitEnabled READ sentenceSubmitEnabled NOTIFY sentenceSubmitEnabledChanged)
    Q_PROPERTY(bool sentenceSubmitVisible READ sentenceSubmitVisible CONSTANT)
    Q_PROPERTY(bool snoozeVisible READ snoozeVisible CONSTANT)
    Q_PROPERTY(bool snoozeEnabled READ snoozeEnabled NOTIFY snoozeEnabledChanged)
    Q_PROPERTY(QString snoozeContent READ snoozeContent CONSTANT)
    Q_PROPERTY(QString snoozeTag READ snoozeTag CONSTANT)
    Q_PROPERTY(bool hasSnoozeTag READ hasSnoozeTag CONSTANT)
    Q_PROPERTY(qv::ICommand* dismissCommand READ dismissCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* snoozeCommand READ snoozeCommand CONSTANT)

public:
    // Reads the block-screen settings, picks a sentence when one is required, starts the wait and
    // evaluates once. A self-closing prompt without a wait answers at the first Tick, never here.
    // The services and the clock must outlive the view model.
    GuardPromptViewModel(const GuardPromptSetup& setup, FocusContent& content, IBlockScreenPictures& pictures,
        IAppSettingsService& settings, IEmergencyBypassService& bypass, const IClock& clock,
        std::shared_ptr<IUiDispatcher> dispatcher = nullptr, QObject* parent = nullptr);

    qint64 groupId() const { return m_groupId; }
    qint64 targetWindowId() const { return m_targetWindowId; }
    std::int64_t GroupId() const override { return m_groupId; }
    std::int64_t TargetWindowId() const { return m_targetWindowId; }
    bool sentenceRequired() const { return m_sentenceRequired; }
    QString confessionSentence() const { return m_sentence; }
    QString confessionTyped() const { return m_typed; }
    void setConfessionTyped(const QString& value);
    bool confessionEnabled() const { return m_confessionEnabled; }
    QString dismissCountdown() const { return m_dismissCountdown; }
    bool dismissEnabled() const { return m_dismissEnabled; }
    bool dismissVisible() const { return !m_closesItself; }
    bool sentenceSubmitEnabled() const { return m_sentenceSubmitEnabled; }
    bool sentenceSubmitVisible() const { return m_sentenceRequired && m_closesItself; }
    bool snoozeVisible() const { return m_snoozeVisible; }
    bool snoozeEnabled() const { return m_snoozeEnabled; }
    QString snoozeContent() const { return m_snoozeContent; }
    QString snoozeTag() const { return m_snoozeTag; }
    bool hasSnoozeTag() const { return !m_snoozeTag.isEmpty(); }
    ICommand* dismissCommand();
    ICommand* snoozeCommand();
    bool waysOutVisible() const override { return true; }
    bool ShakeAllowed() const override { return m_shakeAllowed; }

    // IGuardWindowViewModel
    void OnPointerX(double x) override { onPointerX(x); }
    // Evaluates the wait, the typed sentence and the ways out; a self-closing prompt whose wait is over
    // answers Dismissed ("wait finished").
    void Tick() override;
    // Logs "<type> for group <id> closed without an answer" when there is no answer.
    void OnClosing() override;
    bool HasAnswered() const override { return m_answered; }
    QMetaObject::Connection SubscribeCloseRequested(QObject* context, std::function<void()> handler) override;

    // "Close this", "End block" and Enter in the sentence box.
    void Dismiss();
    // The snooze button.
    void Snooze();
    // Asks the window to close without an answer (a newer prompt replaces this one, or it is cleared).
    void RequestClose() override;
    // The first answer only: logs "<type> for group <id> answered <answer> (<detail>)", hands it to
    // OnAnswered (a failure there is logged as "guard prompt answer failed"), then asks to close.
    void Answer(PromptAnswer answer, const QString& detail);

signals:
    void confessionTypedChanged();
    void confessionEnabledChanged();
    void dismissCountdownChanged();
    void dismissEnabledChanged();
    void sentenceSubmitEnabledChanged();
    void snoozeEnabledChanged();
    // The window should close: after the answer, or from RequestClose. Raised together with
    // IGuardPrompt::CloseRequested, the signal first.
    void closeRequested();

protected:
    virtual void OnAnswered(PromptAnswer answer) = 0;
    void OnShakeOut() override;

private:
    bool Matches() const;
    void RaiseCloseRequested();
    QString TypeName() const;

    const std::int64_t m_groupId;
    const std::int64_t m_targetWindowId;
    const int m_staySec;
    const QString m_sentence;
    const bool m_sentenceRequired;
    bool m_closesItself = false;
    const bool m_shakeAllowed;
    QString m_typed;
    bool m_confessionEnabled = false;
    QString m_dismissCountdown;
    bool m_dismissEnabled = false;
    bool m_sentenceSubmitEnabled = false;
    const bool m_snoozeVisible;
    bool m_snoozeEnabled = false;
    const QString m_snoozeContent;
    const QString m_snoozeTag;
    std::int64_t m_startedAtMs = 0;
    bool m_answered = false;
    RelayCommand* m_dismissCommand = nullptr;
    RelayCommand* m_snoozeCommand = nullptr;
};

} // namespace qv

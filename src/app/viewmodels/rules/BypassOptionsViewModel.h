#pragma once

#include "BypassOptions.h"
#include "SnoozeOptionsViewModel.h"
#include "locking/BypassLimit.h"
#include "viewmodels/ViewModelBase.h"

#include <QString>

namespace qv {

// The ways out of one warning or block: the typed-sentence switch with its card texts, and the snooze
// options. The owner decides which of the two cards show, hands in the stored options, applies the
// settings lock's limit, and saves on optionsChanged, reading Options(). Under the lock a sentence that
// is off may be switched on only when the baseline had it on. UI thread only.
class BypassOptionsViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the sections that offer ways out")
    Q_PROPERTY(QString sentenceTitle READ sentenceTitle CONSTANT)
    Q_PROPERTY(QString sentenceHint READ sentenceHint CONSTANT)
    Q_PROPERTY(bool showSentence READ showSentence CONSTANT)
    Q_PROPERTY(bool showSnooze READ showSnooze CONSTANT)
    Q_PROPERTY(bool sentenceEnabled READ sentenceEnabled WRITE setSentenceEnabled NOTIFY sentenceEnabledChanged)
    Q_PROPERTY(bool canToggleSentence READ canToggleSentence NOTIFY canToggleSentenceChanged)
    Q_PROPERTY(qv::SnoozeOptionsViewModel* snooze READ snooze CONSTANT)

public:
    BypassOptionsViewModel(const BypassOptions& options, QString sentenceTitle, QString sentenceHint,
        QString snoozeHint, bool showSentence, bool showSnooze, QObject* parent = nullptr);

    const QString& sentenceTitle() const { return m_sentenceTitle; }
    const QString& sentenceHint() const { return m_sentenceHint; }
    bool showSentence() const { return m_showSentence; }
    bool showSnooze() const { return m_showSnooze; }
    bool sentenceEnabled() const { return m_sentenceEnabled; }
    // Stores the switch and raises optionsChanged before announcing the switch itself.
    void setSentenceEnabled(bool value);
    bool canToggleSentence() const { return m_sentenceEnabled || m_limit.CanEnableSentence; }
    SnoozeOptionsViewModel* snooze() const { return m_snooze; }

    // The snooze as a config (SnoozeOptionsViewModel::ToConfig) and the sentence switch.
    BypassOptions Options() const;

    // Stores what the settings lock allows and passes its snooze part on; changes no value and raises
    // no optionsChanged.
    void ApplyLimit(const BypassLimit& limit);

    // Announces a change of the options to the owner.
    void RaiseOptionsChanged();

signals:
    void sentenceEnabledChanged();
    void canToggleSentenceChanged();
    // The sentence switch, or the snooze's switch, length or count changed: the owner saves.
    void optionsChanged();

private:
    const QString m_sentenceTitle;
    const QString m_sentenceHint;
    const bool m_showSentence;
    const bool m_showSnooze;
    bool m_sentenceEnabled;
    BypassLimit m_limit;
    SnoozeOptionsViewModel* m_snooze;
};

} // namespace qv

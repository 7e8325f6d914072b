#include "BypassOptionsViewModel.h"

#include "SnoozeOptionsViewModel.h"

#include <utility>

namespace qv {

BypassOptionsViewModel::BypassOptionsViewModel(const BypassOptions& options, QString sentenceTitle,
    QString sentenceHint, QString snoozeHint, bool showSentence, bool showSnooze, QObject* parent)
    : ViewModelBase(parent)
    , m_sentenceTitle(std::move(sentenceTitle))
    , m_sentenceHint(std::move(sentenceHint))
    , m_showSentence(showSentence)
    , m_showSnooze(showSnooze)
    , m_sentenceEnabled(options.SentenceEnabled)
    , m_snooze(new SnoozeOptionsViewModel(options.Snooze, std::move(snoozeHint), this))
{
    // Only what ends up in the config counts; bounds, the switch's availability and the label do not.
    for (auto changed : { &SnoozeOptionsViewModel::enabledChanged, &SnoozeOptionsViewModel::minutesChanged,
             &SnoozeOptionsViewModel::maxChanged }) {
        connect(m_snooze, changed, this, &BypassOptionsViewModel::RaiseOptionsChanged);
    }
}

void BypassOptionsViewModel::setSentenceEnabled(bool value)
{
    if (m_sentenceEnabled == value) {
        return;
    }
    m_sentenceEnabled = value;
    RaiseOptionsChanged();
    emit sentenceEnabledChanged();
    emit canToggleSentenceChanged();
}

BypassOptions BypassOptionsViewModel::Options() const
{
    return { m_snooze->ToConfig(), m_sentenceEnabled };
}

void BypassOptionsViewModel::ApplyLimit(const BypassLimit& limit)
{
    m_limit = limit;
    emit canToggleSentenceChanged();
    m_snooze->ApplyLimit(limit.Snooze);
}

void BypassOptionsViewModel::RaiseOptionsChanged()
{
    emit optionsChanged();
}

} // namespace qv

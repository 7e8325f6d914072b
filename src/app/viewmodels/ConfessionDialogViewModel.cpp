#include "ConfessionDialogViewModel.h"

#include "ConfessionText.h"
#include "RelayCommand.h"

#include <algorithm>
#include <cmath>

namespace qv {

ConfessionDialogViewModel::ConfessionDialogViewModel(
    QString title, QString body, QString sentence, int waitSec, Stopwatch stopwatch, QObject* parent)
    : ViewModelBase(parent)
    , m_title(std::move(title))
    , m_body(std::move(body))
    , m_sentence(std::move(sentence))
    , m_waitSec(std::max(0, waitSec))
    , m_stopwatch(std::move(stopwatch))
{
    if (!m_stopwatch) {
        m_timer.start();
        m_stopwatch = [this] { return m_timer.elapsed(); };
    }
    tick();
}

void ConfessionDialogViewModel::tick()
{
    const double elapsed = static_cast<double>(m_stopwatch()) / 1000.0;
    const double left = std::max(0.0, m_waitSec - elapsed);
    const bool canBefore = canConfirm();
    SetProperty(m_secondsLeft, static_cast<int>(std::ceil(left)), { "secondsLeft" });
    const double fraction = m_waitSec > 0 ? std::clamp(elapsed / m_waitSec, 0.0, 1.0) : 1.0;
    if (fraction != m_waitFraction) {
        m_waitFraction = fraction;
        OnPropertyChanged("waitFraction");
    }
    SetProperty(m_waited, left == 0.0, { "waited", "waiting" });
    if (canConfirm() != canBefore) {
        OnPropertyChanged("canConfirm");
    }
}

void ConfessionDialogViewModel::setTyped(const QString& typed)
{
    const bool canBefore = canConfirm();
    if (SetProperty(m_typed, typed, { "typed" }) && canConfirm() != canBefore) {
        OnPropertyChanged("canConfirm");
    }
}

bool ConfessionDialogViewModel::canConfirm() const
{
    return m_waited && ConfessionText::Matches(m_typed, m_sentence);
}

ICommand* ConfessionDialogViewModel::confirmCommand()
{
    return MakeOnce(
        m_confirm, QStringLiteral("confession confirm failed"), [this](const QVariant&) { Confirm(); }, {}, this);
}

ICommand* ConfessionDialogViewModel::cancelCommand()
{
    return MakeOnce(
        m_cancel, QStringLiteral("confession cancel failed"), [this](const QVariant&) { Cancel(); }, {}, this);
}

void ConfessionDialogViewModel::Confirm()
{
    if (canConfirm()) {
        Answer(true);
    }
}

void ConfessionDialogViewModel::Cancel()
{
    Answer(false);
}

void ConfessionDialogViewModel::closed()
{
    Answer(false);
}

void ConfessionDialogViewModel::Answer(bool confirmed)
{
    if (m_result) {
        return;
    }
    m_result = confirmed;
    emit answered(confirmed);
}

} // namespace qv

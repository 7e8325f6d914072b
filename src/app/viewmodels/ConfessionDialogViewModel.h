#pragma once

#include "ViewModelBase.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <optional>

namespace qv {

class ICommand;
class RelayCommand;

// The confession dialog's state: the wait counted down from when the view model is made (a stopwatch,
// not the ticks, so a late tick only delays the display), then the sentence to type; "Continue"
// answers true only once the wait is over and the typed text matches. The first answer counts; the
// window closing answers false. UI thread only.
class ConfessionDialogViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the program when a step weakens its protection")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString body READ body CONSTANT)
    Q_PROPERTY(bool hasBody READ hasBody CONSTANT)
    Q_PROPERTY(QString sentence READ sentence CONSTANT)
    Q_PROPERTY(QString typed READ typed WRITE setTyped NOTIFY typedChanged)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY secondsLeftChanged)
    Q_PROPERTY(double waitFraction READ waitFraction NOTIFY waitFractionChanged)
    Q_PROPERTY(bool waited READ waited NOTIFY waitedChanged)
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY canConfirmChanged)
    Q_PROPERTY(qv::ICommand* confirmCommand READ confirmCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* cancelCommand READ cancelCommand CONSTANT)

public:
    // Milliseconds since the view model was made, from a monotonic source.
    using Stopwatch = std::function<qint64()>;

    // waitSec below 0 counts as 0. stopwatch: empty for a real monotonic stopwatch started now.
    ConfessionDialogViewModel(QString title, QString body, QString sentence, int waitSec, Stopwatch stopwatch = {},
        QObject* parent = nullptr);

    QString title() const { return m_title; }
    QString body() const { return m_body; }
    bool hasBody() const { return !m_body.trimmed().isEmpty(); }
    QString sentence() const { return m_sentence; }
    QString typed() const { return m_typed; }
    void setTyped(const QString& typed);
    int secondsLeft() const { return m_secondsLeft; }
    double waitFraction() const { return m_waitFraction; }
    bool waited() const { return m_waited; }
    bool waiting() const { return !m_waited; }
    bool canConfirm() const;
    ICommand* confirmCommand();
    ICommand* cancelCommand();

    // Recomputes the wait from the stopwatch; the dialog calls it every 200 ms.
    Q_INVOKABLE void tick();
    // True when the user may continue; otherwise nothing.
    void Confirm();
    void Cancel();
    // The window closed: false, unless an answer was given.
    Q_INVOKABLE void closed();

    // The answer, once given.
    std::optional<bool> Result() const { return m_result; }

signals:
    void typedChanged();
    void secondsLeftChanged();
    void waitFractionChanged();
    void waitedChanged();
    void waitingChanged();
    void canConfirmChanged();
    // Raised once, with the first answer.
    void answered(bool confirmed);

private:
    void Answer(bool confirmed);

    const QString m_title;
    const QString m_body;
    const QString m_sentence;
    const int m_waitSec;
    QElapsedTimer m_timer;
    Stopwatch m_stopwatch;
    QString m_typed;
    int m_secondsLeft = 0;
    double m_waitFraction = 0;
    bool m_waited = false;
    std::optional<bool> m_result;
    RelayCommand* m_confirm = nullptr;
    RelayCommand* m_cancel = nullptr;
};

} // namespace qv

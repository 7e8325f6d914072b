#pragma once

#include "ICommand.h"
#include "ViewModelBase.h"

#include <QFuture>
#include <QString>
#include <functional>

namespace qv {

class AsyncRelayCommand;

// A destructive button that needs two clicks: the first arms it (the label turns into the armed
// label, e.g. "Click again to delete"), the second disarms it and runs the action. Arming has no
// time-out; an owner disarms from outside by setting isArmed to false.
class ArmedActionViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the owning view model")
    Q_PROPERTY(bool isArmed READ isArmed WRITE setIsArmed NOTIFY isArmedChanged)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY actionLabelChanged)
    Q_PROPERTY(qv::ICommand* triggerCommand READ triggerCommand CONSTANT)

public:
    using Action = std::function<QFuture<void>()>;

    ArmedActionViewModel(QString label, QString armedLabel, Action action, QObject* parent = nullptr);

    bool isArmed() const { return m_isArmed; }
    void setIsArmed(bool value);
    // The armed label while armed, else the label.
    QString actionLabel() const { return m_isArmed ? m_armedLabel : m_label; }

    // Runs Trigger; created on first read. While an action runs it cannot execute again; a failure of
    // the action is logged there.
    ICommand* triggerCommand();

    // Armed: disarms, runs the action and completes when the action's future does (failing with it).
    // Not armed: arms, raises armed() and completes at once.
    QFuture<void> Trigger();

signals:
    void isArmedChanged();
    void actionLabelChanged();
    // Raised right after the action became armed.
    void armed(qv::ArmedActionViewModel* action);

private:
    const QString m_label;
    const QString m_armedLabel;
    const Action m_action;
    bool m_isArmed = false;
    AsyncRelayCommand* m_triggerCommand = nullptr;
};

} // namespace qv

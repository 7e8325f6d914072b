#pragma once

#include "ArmedActionViewModel.h"
#include "ViewModelBase.h"

#include <QString>
#include <functional>

namespace qv {

// One line of a text list (a goal or a quote): its text, which reports every change to the owner's
// callback, and its two-click remove action, which asks the owning list to drop the row (removing).
class ReminderItemViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the owning list")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(qv::ArmedActionViewModel* remove READ remove CONSTANT)

public:
    // changed: called after every change of the text; may be empty.
    ReminderItemViewModel(QString text, std::function<void()> changed, QObject* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& value);
    ArmedActionViewModel* remove() const { return m_remove; }

signals:
    void textChanged();
    void removing(qv::ReminderItemViewModel* row);

private:
    QString m_text;
    std::function<void()> m_changed;
    ArmedActionViewModel* m_remove;
};

} // namespace qv

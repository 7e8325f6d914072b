#pragma once

#include "ArmedActionViewModel.h"
#include "ViewModelBase.h"
#include "storage/TodoItem.h"

#include <QString>

namespace qv {

// One to-do row of the block screen's list and of the to-do page: its text, its done mark and its
// two-click remove action, which asks the owning list to drop the row (removing).
class TodoItemViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the owning list")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool done READ done WRITE setDone NOTIFY doneChanged)
    Q_PROPERTY(qv::ArmedActionViewModel* remove READ remove CONSTANT)

public:
    explicit TodoItemViewModel(QObject* parent = nullptr);
    explicit TodoItemViewModel(const TodoItem& item, QObject* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& value);
    bool done() const { return m_done; }
    void setDone(bool value);
    ArmedActionViewModel* remove() const { return m_remove; }

    TodoItem ToModel() const;

signals:
    void textChanged();
    void doneChanged();
    void removing(qv::TodoItemViewModel* row);

private:
    QString m_text;
    bool m_done = false;
    ArmedActionViewModel* m_remove;
};

} // namespace qv

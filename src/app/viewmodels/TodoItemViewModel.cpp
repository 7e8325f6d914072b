#include "TodoItemViewModel.h"

#include "ArmedActionViewModel.h"

#include <QPromise>

namespace qv {

namespace {

QFuture<void> Done()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

} // namespace

TodoItemViewModel::TodoItemViewModel(QObject* parent)
    : ViewModelBase(parent)
    , m_remove(new ArmedActionViewModel(
          QStringLiteral("Remove"), QStringLiteral("Click again to remove"),
          [this] {
              emit removing(this);
              return Done();
          },
          this))
{
}

TodoItemViewModel::TodoItemViewModel(const TodoItem& item, QObject* parent)
    : TodoItemViewModel(parent)
{
    m_text = item.Text;
    m_done = item.Done;
}

void TodoItemViewModel::setText(const QString& value)
{
    SetProperty(m_text, value, { "text" });
}

void TodoItemViewModel::setDone(bool value)
{
    SetProperty(m_done, value, { "done" });
}

TodoItem TodoItemViewModel::ToModel() const
{
    return TodoItem { .Text = m_text, .Done = m_done };
}

} // namespace qv

#include "ReminderItemViewModel.h"

#include "ArmedActionViewModel.h"

#include <QPromise>
#include <utility>

namespace qv {

ReminderItemViewModel::ReminderItemViewModel(QString text, std::function<void()> changed, QObject* parent)
    : ViewModelBase(parent)
    , m_text(std::move(text))
    , m_changed(std::move(changed))
    , m_remove(new ArmedActionViewModel(
          QStringLiteral("Remove"), QStringLiteral("Click again to remove"),
          [this] {
              emit removing(this);
              QPromise<void> done;
              done.start();
              done.finish();
              return done.future();
          },
          this))
{
}

void ReminderItemViewModel::setText(const QString& value)
{
    if (SetProperty(m_text, value, { "text" }) && m_changed) {
        m_changed();
    }
}

} // namespace qv

#include "AlarmDayViewModel.h"

#include <utility>

namespace qv {

AlarmDayViewModel::AlarmDayViewModel(DayOfWeek day, bool checked, std::function<void()> changed, QObject* parent)
    : QObject(parent)
    , m_day(day)
    , m_isChecked(checked)
    , m_changed(std::move(changed))
{
}

QString AlarmDayViewModel::label() const
{
    return dayOfWeekName(m_day).left(3);
}

void AlarmDayViewModel::setIsChecked(bool value)
{
    if (m_isChecked == value) {
        return;
    }
    m_isChecked = value;
    if (m_changed) {
        m_changed();
    }
    emit isCheckedChanged();
    emit canToggleChanged();
}

void AlarmDayViewModel::SetIsKept(bool value)
{
    if (m_isKept == value) {
        return;
    }
    m_isKept = value;
    emit isKeptChanged();
    emit canToggleChanged();
}

} // namespace qv

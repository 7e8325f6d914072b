#pragma once

#include "alarms/DayOfWeek.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace qv {

// One weekday tick of an alarm's card. A ticked day that the locked baseline rings on (kept) cannot
// be unticked. Each change of the tick calls the row's callback after it is stored. UI thread only.
class AlarmDayViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the alarm row")
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(bool isChecked READ isChecked WRITE setIsChecked NOTIFY isCheckedChanged)
    Q_PROPERTY(bool isKept READ isKept NOTIFY isKeptChanged)
    Q_PROPERTY(bool canToggle READ canToggle NOTIFY canToggleChanged)

public:
    AlarmDayViewModel(DayOfWeek day, bool checked, std::function<void()> changed, QObject* parent = nullptr);

    DayOfWeek Day() const { return m_day; }
    // "Mon" .. "Sun".
    QString label() const;
    bool isChecked() const { return m_isChecked; }
    void setIsChecked(bool value);
    bool isKept() const { return m_isKept; }
    void SetIsKept(bool value);
    // False while the day is both ticked and kept.
    bool canToggle() const { return !(m_isChecked && m_isKept); }

signals:
    void isCheckedChanged();
    void isKeptChanged();
    void canToggleChanged();

private:
    const DayOfWeek m_day;
    bool m_isChecked;
    bool m_isKept = false;
    const std::function<void()> m_changed;
};

} // namespace qv

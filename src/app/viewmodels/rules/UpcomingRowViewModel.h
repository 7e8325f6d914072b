#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qv {

struct UpcomingEvent;

// One limit's "what comes next" pill: a warning or a block, how long until it (or at what clock
// time), what follows it, and the progress towards it. Show fills every property from an event; each
// setter skips an unchanged value, so a refresh each second notifies only what changed. UI thread only.
class UpcomingRowViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the time-limits page")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QString when READ when WRITE setWhen NOTIFY whenChanged)
    Q_PROPERTY(QString thenKind READ thenKind WRITE setThenKind NOTIFY thenKindChanged)
    Q_PROPERTY(QString thenWhen READ thenWhen WRITE setThenWhen NOTIFY thenWhenChanged)
    Q_PROPERTY(bool hasThen READ hasThen WRITE setHasThen NOTIFY hasThenChanged)
    Q_PROPERTY(bool isBlock READ isBlock WRITE setIsBlock NOTIFY isBlockChanged)
    Q_PROPERTY(bool isDailyLimit READ isDailyLimit WRITE setIsDailyLimit NOTIFY isDailyLimitChanged)
    Q_PROPERTY(bool isSessionLimit READ isSessionLimit WRITE setIsSessionLimit NOTIFY isSessionLimitChanged)
    Q_PROPERTY(bool isAlarm READ isAlarm WRITE setIsAlarm NOTIFY isAlarmChanged)
    Q_PROPERTY(double barValue READ barValue WRITE setBarValue NOTIFY barValueChanged)
    Q_PROPERTY(double barMax READ barMax WRITE setBarMax NOTIFY barMaxChanged)

public:
    explicit UpcomingRowViewModel(QObject* parent = nullptr);

    // Fills every property from the event.
    void Show(const UpcomingEvent& event);
    // What follows: its clock time when the event has one, else the time to it, else "".
    static QString FormatThenWhen(const UpcomingEvent& event);

    const QString& name() const { return m_name; }
    void setName(const QString& value);
    // "Warning" or "Block".
    const QString& kind() const { return m_kind; }
    void setKind(const QString& value);
    // The time left ("12m") or the clock time ("9:30 PM").
    const QString& when() const { return m_when; }
    void setWhen(const QString& value);
    const QString& thenKind() const { return m_thenKind; }
    void setThenKind(const QString& value);
    const QString& thenWhen() const { return m_thenWhen; }
    void setThenWhen(const QString& value);
    bool hasThen() const { return m_hasThen; }
    void setHasThen(bool value);
    bool isBlock() const { return m_isBlock; }
    void setIsBlock(bool value);
    bool isDailyLimit() const { return m_isDailyLimit; }
    void setIsDailyLimit(bool value);
    bool isSessionLimit() const { return m_isSessionLimit; }
    void setIsSessionLimit(bool value);
    bool isAlarm() const { return m_isAlarm; }
    void setIsAlarm(bool value);
    // Seconds done of the span, not clamped to it.
    double barValue() const { return m_barValue; }
    void setBarValue(double value);
    // Seconds of the whole span, at least 1 when set by Show.
    double barMax() const { return m_barMax; }
    void setBarMax(double value);

signals:
    void nameChanged();
    void kindChanged();
    void whenChanged();
    void thenKindChanged();
    void thenWhenChanged();
    void hasThenChanged();
    void isBlockChanged();
    void isDailyLimitChanged();
    void isSessionLimitChanged();
    void isAlarmChanged();
    void barValueChanged();
    void barMaxChanged();

private:
    template <typename T> void set(T& field, const T& value, void (UpcomingRowViewModel::*changed)());

    QString m_name;
    QString m_kind;
    QString m_when;
    QString m_thenKind;
    QString m_thenWhen;
    bool m_hasThen = false;
    bool m_isBlock = false;
    bool m_isDailyLimit = false;
    bool m_isSessionLimit = false;
    bool m_isAlarm = false;
    double m_barValue = 0;
    double m_barMax = 1;
};

} // namespace qv

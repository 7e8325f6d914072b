#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace qv {

// The limits of one numeric input and the note telling the user why a limit is there. While the
// settings lock is on, a bound may be tightened beyond the input's own range: "Locked · up to 45".
// Immutable; bounds made by AtMost and AtLeast always have maximum() >= minimum().
//
// Values are doubles: the inputs that carry them are whole minutes, hours and counts, all of which
// doubles hold exactly, and the note writes at most two decimals.
class NumberBounds {
    Q_GADGET
    QML_VALUE_TYPE(numberBounds)
    Q_PROPERTY(double minimum READ minimum CONSTANT)
    Q_PROPERTY(double maximum READ maximum CONSTANT)
    Q_PROPERTY(QString note READ note CONSTANT)
    Q_PROPERTY(bool isCapped READ isCapped CONSTANT)

public:
    NumberBounds() = default;
    NumberBounds(double minimum, double maximum, QString note = {});

    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    // Empty, or "Locked · up to <cap>" / "Locked · at least <floor>".
    const QString& note() const { return m_note; }
    bool isCapped() const { return !m_note.isEmpty(); }

    // For settings the lock lets only get smaller: with a cap the maximum becomes the smaller of
    // maximum and cap, but never less than minimum, and the note names the cap itself.
    static NumberBounds AtMost(double minimum, double maximum, std::optional<double> cap = std::nullopt);
    // For settings the lock lets only get larger: with a floor the minimum becomes the larger of
    // minimum and floor, the maximum at least that, and the note names the floor.
    static NumberBounds AtLeast(double minimum, double maximum, std::optional<double> floor = std::nullopt);

    // hours * 60 + minutes, clamped to the bounds.
    double Total(double hours, double minutes) const;

    // A number as "0.##" in the current locale: at most two decimals (halves away from zero), no
    // trailing zeros, no group separators: 1.5, 2, 0.25.
    static QString Format(double value);

    bool operator==(const NumberBounds&) const = default;

private:
    double m_minimum = 0;
    double m_maximum = 0;
    QString m_note;
};

} // namespace qv

Q_DECLARE_METATYPE(qv::NumberBounds)

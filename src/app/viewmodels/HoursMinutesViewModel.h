#pragma once

#include "NumberBounds.h"
#include "ViewModelBase.h"

#include <functional>

namespace qv {

// Edits a duration kept in minutes as an hours field and a minutes field. The minutes field may step
// once below 0 (borrowing from the hours) and up to 60 (carrying into them), except in the top hour;
// every edit is joined into a total, clamped to the owner's bounds, shown again split into hours and
// minutes and handed to the owner's apply function. The owner calls Show with the initial total right
// after construction.
class HoursMinutesViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the owning section")
    Q_PROPERTY(double hours READ hours WRITE setHours NOTIFY hoursChanged)
    Q_PROPERTY(double minutes READ minutes WRITE setMinutes NOTIFY minutesChanged)
    Q_PROPERTY(qv::NumberBounds hoursBounds READ hoursBounds NOTIFY hoursBoundsChanged)
    Q_PROPERTY(qv::NumberBounds minutesBounds READ minutesBounds NOTIFY minutesBoundsChanged)

public:
    // The owner's current bounds of the total in minutes, asked anew on every use (they follow the
    // settings lock).
    using BoundsSource = std::function<NumberBounds()>;
    // The owner's setter of the total in minutes.
    using Apply = std::function<void(double totalMinutes)>;

    HoursMinutesViewModel(BoundsSource bounds, Apply apply, QObject* parent = nullptr);

    double hours() const { return m_hours; }
    void setHours(double value);
    double minutes() const { return m_minutes; }
    void setMinutes(double value);

    // 0 .. the whole hours of the maximum.
    NumberBounds hoursBounds() const;
    // From the bounds' minimum (at 0 hours) or -5, up to 60 or, in the top hour, the maximum's rest.
    NumberBounds minutesBounds() const;

    // Shows a total in minutes as whole hours and the rest, without handing it to the owner.
    void Show(double totalMinutes);
    // Announces both bounds again, for owners whose limits changed.
    void RefreshBounds();

signals:
    void hoursChanged();
    void minutesChanged();
    void hoursBoundsChanged();
    void minutesBoundsChanged();

private:
    void set(double& field, double value, void (HoursMinutesViewModel::*changed)());
    void join();
    NumberBounds ownerBounds() const;

    const BoundsSource m_bounds;
    const Apply m_apply;
    double m_hours = 0;
    double m_minutes = 0;
    bool m_showing = false;
};

} // namespace qv

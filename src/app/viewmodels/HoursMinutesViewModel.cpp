#include "HoursMinutesViewModel.h"

#include "common/Boundary.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv {

namespace {

const QString kFailure = QStringLiteral("duration edit failed");
constexpr double kBorrow = -5;
constexpr double kCarry = 60;

} // namespace

HoursMinutesViewModel::HoursMinutesViewModel(BoundsSource bounds, Apply apply, QObject* parent)
    : ViewModelBase(parent)
    , m_bounds(std::move(bounds))
    , m_apply(std::move(apply))
{
}

NumberBounds HoursMinutesViewModel::ownerBounds() const
{
    NumberBounds bounds;
    Boundary::run(kFailure, [&] { bounds = m_bounds(); });
    return bounds;
}

NumberBounds HoursMinutesViewModel::hoursBounds() const
{
    return { 0, std::floor(ownerBounds().maximum() / 60) };
}

NumberBounds HoursMinutesViewModel::minutesBounds() const
{
    const NumberBounds bounds = ownerBounds();
    const double topHour = std::floor(bounds.maximum() / 60);
    const double lower = m_hours <= 0 ? bounds.minimum() : kBorrow;
    const double upper = m_hours >= topHour ? bounds.maximum() - topHour * 60 : kCarry;
    return { lower, std::max(lower, upper) };
}

void HoursMinutesViewModel::setHours(double value)
{
    set(m_hours, value, &HoursMinutesViewModel::hoursChanged);
}

void HoursMinutesViewModel::setMinutes(double value)
{
    set(m_minutes, value, &HoursMinutesViewModel::minutesChanged);
}

void HoursMinutesViewModel::set(double& field, double value, void (HoursMinutesViewModel::*changed)())
{
    if (field == value) {
        return;
    }
    field = value;
    join();
    emit(this->*changed)();
}

void HoursMinutesViewModel::join()
{
    if (m_showing) {
        return;
    }
    Boundary::run(kFailure, [&] {
        const double total = m_bounds().Total(m_hours, m_minutes);
        Show(total);
        m_apply(total);
    });
}

void HoursMinutesViewModel::Show(double totalMinutes)
{
    struct Showing {
        bool& flag;
        explicit Showing(bool& f)
            : flag(f)
        {
            flag = true;
        }
        ~Showing() { flag = false; }
        Showing(const Showing&) = delete;
        Showing& operator=(const Showing&) = delete;
    };
    {
        const Showing showing(m_showing);
        // Whole hours and the rest, so that hours * 60 + minutes is the total again.
        const double wholeHours = std::floor(totalMinutes / 60);
        setHours(wholeHours);
        setMinutes(totalMinutes - wholeHours * 60);
    }
    emit minutesBoundsChanged();
}

void HoursMinutesViewModel::RefreshBounds()
{
    emit hoursBoundsChanged();
    emit minutesBoundsChanged();
}

} // namespace qv

#include "SnoozeButton.h"

namespace qv {

QString SnoozeButton::Label(const SnoozeOffer& offer)
{
    return QStringLiteral("Snooze ") + QString::number(offer.Minutes) + QStringLiteral(" min");
}

QString SnoozeButton::Tag(const SnoozeOffer& offer)
{
    return QString::number(offer.Remaining) + QStringLiteral(" left");
}

} // namespace qv

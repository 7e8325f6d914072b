#include "RuleTodayViewModel.h"

#include "RuleText.h"
#include "guard/GroupStatus.h"
#include "reporting/Format.h"

#include <QStringList>
#include <stdexcept>

namespace qv {

namespace {

const QString kJoin = QStringLiteral("  ·  ");

} // namespace

RuleTodayViewModel RuleTodayViewModel::From(const GroupStatus& status)
{
    if (!status.Group) {
        throw std::invalid_argument("status");
    }
    const std::optional<int> targetMinutes = status.Group->Config.TargetMinutes();
    const int usedSec = status.UsedSecToday;
    const qint64 targetSec = targetMinutes ? qint64 { *targetMinutes } * 60 : 0;

    RuleTodayViewModel today;
    today.Used = Format::Duration(usedSec);
    if (targetMinutes) {
        today.Target = Format::Duration(static_cast<int>(targetSec));
    }
    QStringList counts;
    if (status.OpensToday > 0) {
        counts.append(RuleText::Plural(status.OpensToday, QStringLiteral("open")));
    }
    if (status.SkipsToday > 0) {
        today.Resisted = QString::number(status.SkipsToday) + QStringLiteral(" resisted");
        counts.append(*today.Resisted);
    }
    if (!counts.isEmpty()) {
        today.Counts = counts.join(kJoin);
    }
    today.HasBar = targetMinutes.has_value();
    today.BarValue = usedSec;
    today.BarMax = targetMinutes && targetSec > 1 ? static_cast<double>(targetSec) : 1.0;
    today.BarOver = targetMinutes && usedSec >= targetSec;
    today.IsBlocked = status.IsBlocked;
    return today;
}

QString RuleTodayViewModel::EditorTarget() const
{
    return Target ? QStringLiteral("/ ") + *Target : QString();
}

QString RuleTodayViewModel::ListReference() const
{
    QStringList parts;
    if (Target) {
        parts.append(QStringLiteral("of ") + *Target);
    }
    if (Resisted) {
        parts.append(*Resisted);
    }
    return parts.join(kJoin);
}

} // namespace qv

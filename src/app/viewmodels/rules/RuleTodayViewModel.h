#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace qv {

struct GroupStatus;

// One rule's figures for today as the rules list and the rule editor show them: used time, target,
// opens and resisted warnings, the progress bar and whether the rule blocks now. A value; two records
// built from equal statuses are equal, so a holder that compares them raises nothing on a refresh
// that found nothing new.
struct RuleTodayViewModel {
    Q_GADGET
    QML_VALUE_TYPE(ruleToday)
    Q_PROPERTY(QString used MEMBER Used CONSTANT)
    Q_PROPERTY(QString target READ target CONSTANT)
    Q_PROPERTY(QString counts READ counts CONSTANT)
    Q_PROPERTY(QString resisted READ resisted CONSTANT)
    Q_PROPERTY(bool hasBar MEMBER HasBar CONSTANT)
    Q_PROPERTY(double barValue MEMBER BarValue CONSTANT)
    Q_PROPERTY(double barMax MEMBER BarMax CONSTANT)
    Q_PROPERTY(bool barOver MEMBER BarOver CONSTANT)
    Q_PROPERTY(bool isBlocked MEMBER IsBlocked CONSTANT)
    Q_PROPERTY(bool hasTarget READ HasTarget CONSTANT)
    Q_PROPERTY(bool hasCounts READ HasCounts CONSTANT)
    Q_PROPERTY(QString editorTarget READ EditorTarget CONSTANT)
    Q_PROPERTY(bool isUnderTarget READ IsUnderTarget CONSTANT)
    Q_PROPERTY(QString listReference READ ListReference CONSTANT)
    Q_PROPERTY(bool hasListReference READ HasListReference CONSTANT)

public:
    // Today's used time, e.g. "1h 05m".
    QString Used;
    // The rule's target as a duration; none without a target.
    std::optional<QString> Target;
    // "2 opens  ·  1 resisted"; none when there is neither.
    std::optional<QString> Counts;
    // "1 resisted"; none without skips.
    std::optional<QString> Resisted;
    bool HasBar = false;
    // Used seconds.
    double BarValue = 0;
    // Target seconds when above 1, else 1.
    double BarMax = 1;
    // Reaching the target exactly counts as over.
    bool BarOver = false;
    bool IsBlocked = false;

    // Throws std::invalid_argument naming "status" when the status has no group.
    static RuleTodayViewModel From(const GroupStatus& status);

    bool HasTarget() const { return Target.has_value(); }
    bool HasCounts() const { return Counts.has_value(); }
    // "/ 25m", or empty without a target.
    QString EditorTarget() const;
    bool IsUnderTarget() const { return HasBar && !BarOver; }
    // "of 25m  ·  1 resisted", either part alone, or empty.
    QString ListReference() const;
    bool HasListReference() const { return Target.has_value() || Resisted.has_value(); }

    QString target() const { return Target.value_or(QString()); }
    QString counts() const { return Counts.value_or(QString()); }
    QString resisted() const { return Resisted.value_or(QString()); }

    bool operator==(const RuleTodayViewModel&) const = default;
};

} // namespace qv

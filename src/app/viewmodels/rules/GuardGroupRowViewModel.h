#pragma once

#include "RuleTodayViewModel.h"
#include "guard/GuardGroup.h"
#include "locking/RuleLimit.h"
#include "viewmodels/ArmedActionViewModel.h"
#include "viewmodels/ViewModelBase.h"

#include <QFuture>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace qv {

// One rule in the rules list: its name, colour, members and effect, the on/off switch, the two-click
// delete button and today's figures. The row keeps the page's own copy of the stored group and updates
// it in place when the rule is switched. UI thread only.
class GuardGroupRowViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the rules page")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString dotColor READ dotColor CONSTANT)
    Q_PROPERTY(QString membersSummary READ membersSummary CONSTANT)
    Q_PROPERTY(QString effectLine READ effectLine CONSTANT)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(double rowOpacity READ rowOpacity NOTIFY rowOpacityChanged)
    Q_PROPERTY(bool canToggleEnabled READ canToggleEnabled NOTIFY canToggleEnabledChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY canDeleteChanged)
    Q_PROPERTY(qv::ArmedActionViewModel* deleteAction READ deleteAction CONSTANT)
    Q_PROPERTY(qv::RuleTodayViewModel today READ today NOTIFY todayChanged)
    Q_PROPERTY(bool hasToday READ hasToday NOTIFY hasTodayChanged)

public:
    // Runs when the user switches the rule: the row and its new state.
    using Toggle = std::function<void(GuardGroupRowViewModel& row, bool enabled)>;
    // Runs on the delete button's second click.
    using Delete = std::function<QFuture<void>(GuardGroupRowViewModel& row)>;

    GuardGroupRowViewModel(GuardGroup group, Toggle toggle, Delete remove, QObject* parent = nullptr);

    GuardGroup& Group() { return m_group; }
    const GuardGroup& Group() const { return m_group; }

    QString name() const { return m_group.Name; }
    QString dotColor() const { return m_group.Color; }
    QString membersSummary() const;
    QString effectLine() const;

    bool enabled() const { return m_enabled; }
    // Stores the state and, unless set silently, runs the toggle callback before announcing it.
    void setEnabled(bool value);
    double rowOpacity() const { return m_enabled ? 1.0 : 0.5; }
    bool canToggleEnabled() const { return !m_enabled || m_limit.CanDisable; }
    bool canDelete() const { return m_limit.CanDelete; }
    ArmedActionViewModel* deleteAction() const { return m_delete; }

    // Today's figures; a default record when there are none.
    RuleTodayViewModel today() const { return m_today.value_or(RuleTodayViewModel {}); }
    bool hasToday() const { return m_today.has_value(); }
    const std::optional<RuleTodayViewModel>& Today() const { return m_today; }
    // Raises nothing when the new figures equal the old by value.
    void SetToday(std::optional<RuleTodayViewModel> value);

    const RuleLimit& Limit() const { return m_limit; }
    // Stores what the settings lock allows and announces canToggleEnabled and canDelete.
    void ApplyLimit(const RuleLimit& limit);
    // Moves the switch without running the toggle callback.
    void SetEnabledSilently(bool value);

signals:
    void enabledChanged();
    void rowOpacityChanged();
    void canToggleEnabledChanged();
    void canDeleteChanged();
    void todayChanged();
    void hasTodayChanged();

private:
    GuardGroup m_group;
    Toggle m_toggle;
    RuleLimit m_limit = RuleLimit::None();
    bool m_enabled;
    bool m_silent = false;
    std::optional<RuleTodayViewModel> m_today;
    ArmedActionViewModel* m_delete;
};

} // namespace qv

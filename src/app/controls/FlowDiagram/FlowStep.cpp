#include "FlowStep.h"

namespace qv {

FlowStep::FlowStep(QObject* parent)
    : QObject(parent)
{
}

QQmlListProperty<FlowStep> FlowStep::stepsProperty()
{
    return QQmlListProperty<FlowStep>(this, &m_steps);
}

} // namespace qv

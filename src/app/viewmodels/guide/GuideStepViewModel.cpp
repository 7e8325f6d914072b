#include "GuideStepViewModel.h"

namespace qv {

GuideStepViewModel::GuideStepViewModel(int index, QString title, QObject* parent)
    : QObject(parent)
    , m_index(index)
    , m_title(std::move(title))
{
}

void GuideStepViewModel::SetFill(double fill)
{
    if (m_fill != fill) {
        m_fill = fill;
        emit fillChanged();
    }
}

void GuideStepViewModel::SetIsCurrent(bool current)
{
    if (m_isCurrent != current) {
        m_isCurrent = current;
        emit isCurrentChanged();
    }
}

} // namespace qv

#include "ToastViewModel.h"

#include <utility>

namespace qv {

ToastViewModel::ToastViewModel(QString title, QString detail, QString body, QObject* parent)
    : ViewModelBase(parent)
    , m_title(std::move(title))
    , m_detail(std::move(detail))
    , m_body(std::move(body))
{
}

} // namespace qv

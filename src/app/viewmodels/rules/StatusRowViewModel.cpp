#include "StatusRowViewModel.h"

#include <utility>

namespace qv {

StatusRowViewModel::StatusRowViewModel(QString label, QString main, std::optional<QString> sub, QObject* parent)
    : QObject(parent)
    , m_label(std::move(label))
    , m_main(std::move(main))
    , m_sub(std::move(sub))
{
}

} // namespace qv

#include "MemberSuggestionViewModel.h"

#include <utility>

namespace qv {

MemberSuggestionViewModel::MemberSuggestionViewModel(
    QString label, qv::MatchType type, QString pattern, QObject* parent)
    : QObject(parent)
    , m_label(std::move(label))
    , m_type(type)
    , m_pattern(std::move(pattern))
{
}

} // namespace qv

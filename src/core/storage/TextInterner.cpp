#include "storage/TextInterner.h"

namespace qv {

const QString& TextInterner::Of(std::string_view utf8)
{
    static const QString null;
    if (utf8.data() == nullptr) {
        return null;
    }
    if (const auto found = m_texts.find(utf8); found != m_texts.end()) {
        return found->second;
    }
    return m_texts.emplace(std::string(utf8), QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())))
        .first->second;
}

} // namespace qv

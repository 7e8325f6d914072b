#include "storage/TextInterner.h"

#include "common/TextHash.h"

#include <cstring>
#include <optional>

namespace qv {

namespace {

std::uint64_t HashOf(std::string_view utf8)
{
    return static_cast<std::uint64_t>(TextHash::Of(utf8.data(), utf8.size()));
}

} // namespace

TextInterner::TextInterner(std::size_t expected)
    : m_ids(expected)
{
    m_texts.reserve(expected);
}

QString TextInterner::Of(std::string_view utf8)
{
    if (utf8.data() == nullptr) {
        return {};
    }
    const std::uint64_t hash = HashOf(utf8);
    if (const std::optional<std::size_t> known = m_ids.Find(hash, [&](std::size_t index) {
            const Text& text = m_texts[index];
            return text.Length == utf8.size() && std::memcmp(m_bytes.data() + text.At, utf8.data(), utf8.size()) == 0;
        })) {
        return m_texts[*known].Value;
    }
    const std::size_t at = m_bytes.size();
    m_bytes.append(utf8);
    try {
        const std::size_t index = m_ids.Append(m_texts, hash,
            Text { .At = at,
                .Length = utf8.size(),
                .Value = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())) });
        return m_texts[index].Value;
    } catch (...) {
        m_bytes.resize(at);
        throw;
    }
}

} // namespace qv

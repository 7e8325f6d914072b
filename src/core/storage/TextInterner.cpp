#include "storage/TextInterner.h"

#include "common/TextHash.h"

#include <cstring>
#include <stdexcept>

namespace qv {

namespace {

constexpr std::uint64_t kIndexBits = 0xFFFF'FFFFULL;

std::uint64_t HashOf(std::string_view utf8)
{
    return static_cast<std::uint64_t>(TextHash::Of(utf8.data(), utf8.size()));
}

// Slots for the count of texts at most half full, at least 64.
std::size_t SlotsFor(std::size_t texts)
{
    std::size_t count = 64;
    while (count < texts * 2) {
        count *= 2;
    }
    return count;
}

} // namespace

TextInterner::TextInterner(std::size_t expected)
    : m_slots(SlotsFor(expected), 0)
    , m_mask(m_slots.size() - 1)
{
    m_texts.reserve(expected);
}

QString TextInterner::Of(std::string_view utf8)
{
    if (utf8.data() == nullptr) {
        return {};
    }
    const std::uint64_t hash = HashOf(utf8);
    // The slot is picked by the low bits; the high half, kept in the slot, rules out nearly every other
    // text before its bytes are compared.
    const std::uint64_t tag = hash & ~kIndexBits;
    std::uint64_t slot = hash & m_mask;
    for (;; slot = (slot + 1) & m_mask) {
        const std::uint64_t entry = m_slots[slot];
        if (entry == 0) {
            break;
        }
        if ((entry & ~kIndexBits) != tag) {
            continue;
        }
        const Text& text = m_texts[(entry & kIndexBits) - 1];
        if (text.Length == utf8.size() && std::memcmp(m_bytes.data() + text.At, utf8.data(), utf8.size()) == 0) {
            return text.Value;
        }
    }
    if (m_texts.size() >= kIndexBits - 1) {
        throw std::length_error("too many distinct texts in one read");
    }
    Text text { .At = m_bytes.size(),
        .Length = utf8.size(),
        .Value = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())) };
    m_bytes.append(utf8);
    m_texts.push_back(std::move(text));
    m_slots[slot] = tag | static_cast<std::uint64_t>(m_texts.size());
    if (m_texts.size() * 2 > m_slots.size()) {
        Grow();
    }
    return m_texts.back().Value;
}

void TextInterner::Grow()
{
    std::vector<std::uint64_t> grown(m_slots.size() * 2, 0);
    const std::uint64_t mask = grown.size() - 1;
    for (std::size_t index = 0; index < m_texts.size(); ++index) {
        const Text& text = m_texts[index];
        const std::uint64_t hash = HashOf(std::string_view(m_bytes.data() + text.At, text.Length));
        std::uint64_t slot = hash & mask;
        while (grown[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        grown[slot] = (hash & ~kIndexBits) | static_cast<std::uint64_t>(index + 1);
    }
    m_slots = std::move(grown);
    m_mask = mask;
}

} // namespace qv

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qv {

// Ids 0, 1, 2, ... of texts by their hashes, in one array with open addressing. The texts stay with the
// caller, which keeps them by id and tells Find whether an id's text is the one asked about; the index
// keeps no copy of a text and allocates nothing per text, unlike a node map keyed by the texts. Not safe
// for concurrent use.
class TextIdIndex {
public:
    explicit TextIdIndex(std::size_t expected = 0) { Reset(expected); }

    // The id of the text with the hash for which isText(id) holds, or none.
    template <typename IsText> std::optional<std::size_t> Find(std::uint64_t hash, IsText&& isText) const
    {
        // The slot is picked by the low bits; the high half kept in the slot rules out nearly every other
        // text before the caller compares one.
        const std::uint64_t tag = hash & ~kIdBits;
        for (std::size_t slot = hash & m_mask;; slot = (slot + 1) & m_mask) {
            const std::uint64_t entry = m_slots[slot];
            if (entry == 0) {
                return std::nullopt;
            }
            if ((entry & ~kIdBits) == tag && isText(static_cast<std::size_t>((entry & kIdBits) - 1))) {
                return static_cast<std::size_t>((entry & kIdBits) - 1);
            }
        }
    }

    // Adds the next id (Size() before the call) for a text with the hash that is not in the index yet.
    void Add(std::uint64_t hash)
    {
        if (m_hashes.size() >= kIdBits - 1) {
            throw std::length_error("too many distinct texts in one index");
        }
        if ((m_hashes.size() + 1) * 2 > m_slots.size()) {
            Grow();
        }
        m_hashes.push_back(hash);
        Place(hash, m_hashes.size());
    }

    std::size_t Size() const { return m_hashes.size(); }

    void Clear() { Reset(0); }

    // Appends the text's entry to the caller's list, kept by id, and adds its id; when either fails,
    // neither the list nor the index has changed. Gives the id.
    template <typename List, typename Entry> std::size_t Append(List& list, std::uint64_t hash, Entry&& entry)
    {
        list.emplace_back(std::forward<Entry>(entry));
        try {
            Add(hash);
        } catch (...) {
            list.pop_back();
            throw;
        }
        return list.size() - 1;
    }

private:
    static constexpr std::uint64_t kIdBits = 0xFFFF'FFFFULL;

    void Reset(std::size_t expected)
    {
        std::size_t capacity = 16;
        while (capacity < expected * 2) {
            capacity *= 2;
        }
        m_slots.assign(capacity, 0);
        m_mask = capacity - 1;
        m_hashes.clear();
        m_hashes.reserve(expected);
    }

    void Place(std::uint64_t hash, std::size_t idPlusOne)
    {
        std::size_t slot = hash & m_mask;
        while (m_slots[slot] != 0) {
            slot = (slot + 1) & m_mask;
        }
        m_slots[slot] = (hash & ~kIdBits) | static_cast<std::uint64_t>(idPlusOne);
    }

    void Grow()
    {
        m_slots.assign(m_slots.size() * 2, 0);
        m_mask = m_slots.size() - 1;
        for (std::size_t id = 0; id < m_hashes.size(); ++id) {
            Place(m_hashes[id], id + 1);
        }
    }

    std::vector<std::uint64_t> m_slots; // 0 for an empty slot, else the hash's high half and id + 1
    std::size_t m_mask = 0;
    std::vector<std::uint64_t> m_hashes; // by id
};

} // namespace qv

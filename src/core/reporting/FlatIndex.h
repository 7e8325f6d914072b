#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace qv {

// A map that only grows, kept in one array with open addressing: no allocation per entry, which is what
// a node-based map costs when a read meets thousands of new keys. Keys and values are small and
// copyable. Not safe for concurrent use.
template <typename Key, typename Value, typename Hash> class FlatIndex {
public:
    explicit FlatIndex(std::size_t expected = 0) { Rehash(CapacityFor(expected)); }

    // The value of the key, or null. The pointer stays valid until the next Insert or Clear.
    const Value* Find(const Key& key) const
    {
        for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & m_mask) {
            const std::optional<std::pair<Key, Value>>& entry = m_slots[slot];
            if (!entry) {
                return nullptr;
            }
            if (entry->first == key) {
                return &entry->second;
            }
        }
    }

    // Adds the key, which must not be in the map yet, and gives its value, valid as Find's.
    const Value& Insert(const Key& key, Value value)
    {
        if ((m_size + 1) * 4 > m_slots.size() * 3) {
            std::vector<std::optional<std::pair<Key, Value>>> old = std::move(m_slots);
            Rehash(old.size() * 2);
            for (std::optional<std::pair<Key, Value>>& entry : old) {
                if (entry) {
                    Place(std::move(*entry));
                }
            }
        }
        return Place(std::pair<Key, Value>(key, std::move(value)));
    }

    std::size_t Size() const { return m_size; }

    void Clear() { Rehash(CapacityFor(0)); }

private:
    static std::size_t CapacityFor(std::size_t expected)
    {
        std::size_t capacity = 16;
        while (capacity * 3 < expected * 4) {
            capacity *= 2;
        }
        return capacity;
    }

    // The hash's bits mixed (the finaliser of MurmurHash3), so that keys whose hashes differ only in
    // their high bits, or that are plain numbers, still spread over the slots.
    std::size_t SlotOf(const Key& key) const
    {
        std::uint64_t h = static_cast<std::uint64_t>(Hash()(key));
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ULL;
        h ^= h >> 33;
        return static_cast<std::size_t>(h) & m_mask;
    }

    void Rehash(std::size_t capacity)
    {
        m_slots.assign(capacity, std::nullopt);
        m_mask = capacity - 1;
        m_size = 0;
    }

    const Value& Place(std::pair<Key, Value> entry)
    {
        std::size_t slot = SlotOf(entry.first);
        while (m_slots[slot]) {
            slot = (slot + 1) & m_mask;
        }
        m_slots[slot].emplace(std::move(entry));
        ++m_size;
        return m_slots[slot]->second;
    }

    std::vector<std::optional<std::pair<Key, Value>>> m_slots;
    std::size_t m_mask = 0;
    std::size_t m_size = 0;
};

} // namespace qv

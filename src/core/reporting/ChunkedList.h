#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace qv {

// A list that only grows at its end and whose elements never move: they live in chunks of kChunk, so
// a reference stays valid until the element is removed or the list cleared. A deque gives the same
// promise but allocates a block of 512 bytes at a time, one allocation per three or four elements of a
// few hundred bytes each. Not safe for concurrent use.
template <typename T, std::size_t kChunk> class ChunkedList {
    static_assert(kChunk > 0);

public:
    ChunkedList() = default;
    ChunkedList(const ChunkedList&) = delete;
    ChunkedList& operator=(const ChunkedList&) = delete;
    ~ChunkedList() { clear(); }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    T& operator[](std::size_t index) { return *At(index); }
    const T& operator[](std::size_t index) const { return *At(index); }
    T& back() { return *At(m_size - 1); }

    template <typename... Args> T& emplace_back(Args&&... args)
    {
        if (m_size == m_chunks.size() * kChunk) {
            // Left uninitialised: each slot is constructed when it is taken.
            m_chunks.push_back(std::make_unique_for_overwrite<Chunk>());
        }
        T* placed = ::new (static_cast<void*>(Slot(m_size))) T(std::forward<Args>(args)...);
        ++m_size;
        return *placed;
    }

    void pop_back()
    {
        --m_size;
        At(m_size)->~T();
    }

    // Removes every element and gives back all chunks.
    void clear()
    {
        while (m_size > 0) {
            pop_back();
        }
        m_chunks.clear();
    }

private:
    struct Chunk {
        alignas(T) std::byte Bytes[sizeof(T) * kChunk];
    };

    std::byte* Slot(std::size_t index) const { return m_chunks[index / kChunk]->Bytes + sizeof(T) * (index % kChunk); }
    T* At(std::size_t index) const { return std::launder(reinterpret_cast<T*>(Slot(index))); }

    std::vector<std::unique_ptr<Chunk>> m_chunks;
    std::size_t m_size = 0;
};

} // namespace qv

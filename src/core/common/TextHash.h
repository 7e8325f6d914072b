#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qv {

// A fast hash of a text's bytes for the hash tables that tell the texts of one read apart (window titles
// and app names of a few dozen bytes): eight bytes a step, each mixed in with one multiplication, and the
// result folded so that its low bits, which a table uses, depend on every byte. Not for anything that
// needs resistance to chosen input.
struct TextHash {
    static std::size_t Of(const void* data, std::size_t size) noexcept
    {
        constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::uint64_t hash = size * kMultiplier;
        const auto mix = [&hash](std::uint64_t word) {
            hash = (hash ^ word) * kMultiplier;
            hash ^= hash >> 32;
        };
        std::size_t at = 0;
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + at, 8);
            mix(word);
        }
        if (at < size) {
            // The last eight bytes, overlapping the steps before, when there are eight: a copy of a fixed
            // size is one load, a copy of the few bytes left a call.
            std::uint64_t word = 0;
            if (size >= 8) {
                std::memcpy(&word, bytes + size - 8, 8);
            } else {
                for (std::size_t i = 0; i < size; ++i) {
                    word |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
                }
            }
            mix(word);
        }
        return static_cast<std::size_t>(hash ^ (hash >> 29));
    }
};

} // namespace qv

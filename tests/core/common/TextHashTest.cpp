#include "common/TextHash.h"

#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

std::size_t HashOf(const std::string& text)
{
    return TextHash::Of(text.data(), text.size());
}

TEST(TextHash, EveryByteAndTheLengthCount)
{
    // Lengths around the eight-byte steps, so that a byte of a full step or of the tail left out shows.
    for (std::size_t length = 0; length <= 41; ++length) {
        const std::string text(length, 'a');
        EXPECT_EQ(HashOf(text), HashOf(std::string(text))) << "equal texts in other buffers, length " << length;
        EXPECT_NE(HashOf(text), HashOf(text + '\0')) << "a trailing zero byte, length " << length;
        for (std::size_t at = 0; at < length; ++at) {
            std::string changed = text;
            changed[at] = 'b';
            EXPECT_NE(HashOf(text), HashOf(changed)) << "byte " << at << " of " << length;
        }
    }
}

TEST(TextHash, TitlesThatDifferInOnePlaceSpreadOverTheLowBits)
{
    // A table takes the low bits: titles alike but for a number must not crowd into a few buckets.
    constexpr std::size_t kBuckets = 64;
    std::size_t used[kBuckets] = {};
    for (int i = 0; i < 640; ++i) {
        ++used[HashOf("Page " + std::to_string(i) + " of the plan - Google Chrome") % kBuckets];
    }
    for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) {
        EXPECT_LT(used[bucket], 30U) << "bucket " << bucket;
    }
}

} // namespace
} // namespace qv

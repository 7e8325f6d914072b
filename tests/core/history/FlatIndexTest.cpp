#include "reporting/FlatIndex.h"

#include <cstddef>
#include <gtest/gtest.h>

namespace qv {
namespace {

// Every key in one slot chain, so that the probing and the growth are what finds them.
struct SameHash {
    std::size_t operator()(int) const noexcept { return 7; }
};
struct OwnHash {
    std::size_t operator()(int key) const noexcept { return static_cast<std::size_t>(key); }
};

template <typename Hash> void ExpectFindsWhatWasInserted(int count)
{
    FlatIndex<int, int, Hash> index;
    for (int key = 0; key < count; ++key) {
        ASSERT_EQ(index.Find(key), nullptr) << key;
        index.Insert(key, key * 10);
    }
    EXPECT_EQ(index.Size(), static_cast<std::size_t>(count));
    for (int key = 0; key < count; ++key) {
        const int* value = index.Find(key);
        ASSERT_NE(value, nullptr) << key;
        EXPECT_EQ(*value, key * 10);
    }
    EXPECT_EQ(index.Find(-1), nullptr);
    EXPECT_EQ(index.Find(count), nullptr);

    index.Clear();
    EXPECT_EQ(index.Size(), 0U);
    EXPECT_EQ(index.Find(0), nullptr);
    index.Insert(3, 30);
    ASSERT_NE(index.Find(3), nullptr);
    EXPECT_EQ(*index.Find(3), 30);
}

TEST(FlatIndexTest, FindsEveryKeyAcrossGrowthAndClear)
{
    ExpectFindsWhatWasInserted<OwnHash>(5000);
    ExpectFindsWhatWasInserted<SameHash>(300);
}

TEST(FlatIndexTest, ASizedIndexHoldsMoreThanItWasSizedFor)
{
    FlatIndex<int, int, OwnHash> index(4);
    for (int key = 0; key < 100; ++key) {
        index.Insert(key * 1024, key);
    }
    for (int key = 0; key < 100; ++key) {
        ASSERT_NE(index.Find(key * 1024), nullptr);
        EXPECT_EQ(*index.Find(key * 1024), key);
    }
}

} // namespace
} // namespace qv

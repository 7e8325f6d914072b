#include "common/TextIdIndex.h"

#include "reporting/ChunkedList.h"

#include <QHash>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace qv {
namespace {

// Texts given ids in order, found again by their hash and their text, as the attribution memo keeps them.
struct Texts {
    TextIdIndex Index;
    std::vector<QString> ById;
    std::uint64_t (*HashOf)(const QString&) = nullptr;

    std::optional<std::size_t> Find(const QString& text) const
    {
        return Index.Find(HashOf(text), [&](std::size_t id) { return ById[id] == text; });
    }
    void Add(const QString& text)
    {
        ById.push_back(text);
        Index.Add(HashOf(text));
    }
};

std::uint64_t OwnHash(const QString& text)
{
    return qHash(text) * 0x9E3779B97F4A7C15ULL;
}
// One hash for all: the tag rules nothing out, the texts themselves tell the ids apart.
std::uint64_t SameHash(const QString&)
{
    return 0x1234'5678'0000'0007ULL;
}
// The same low bits, other high bits: one slot chain whose entries the tag tells apart.
std::uint64_t SameSlot(const QString& text)
{
    return (static_cast<std::uint64_t>(qHash(text)) << 32) | 7U;
}

TEST(TextIdIndexTest, FindsEveryTextByItsIdAcrossGrowthAndClear)
{
    for (auto hash : { &OwnHash, &SameHash, &SameSlot }) {
        Texts texts { .Index = TextIdIndex(4), .ById = {}, .HashOf = hash };
        const int count = hash == &OwnHash ? 3000 : 200;
        for (int i = 0; i < count; ++i) {
            const QString text = QStringLiteral("title %1").arg(i);
            ASSERT_EQ(texts.Find(text), std::nullopt) << i;
            texts.Add(text);
        }
        EXPECT_EQ(texts.Index.Size(), static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(texts.Find(QStringLiteral("title %1").arg(i)), static_cast<std::size_t>(i)) << i;
        }
        EXPECT_EQ(texts.Find(QStringLiteral("title %1").arg(count)), std::nullopt);

        texts.Index.Clear();
        texts.ById.clear();
        EXPECT_EQ(texts.Find(QStringLiteral("title 0")), std::nullopt);
        texts.Add(QStringLiteral("again"));
        EXPECT_EQ(texts.Find(QStringLiteral("again")), 0U);
    }
}

// Counts the elements alive, so that the list is seen to construct and destroy each exactly once.
struct Counted {
    static inline int alive = 0;
    explicit Counted(int value)
        : Value(value)
    {
        ++alive;
    }
    Counted(const Counted&) = delete;
    ~Counted() { --alive; }
    int Value;
};

TEST(ChunkedListTest, ElementsStayInPlaceAsTheListGrowsAndAreDestroyedOnce)
{
    {
        ChunkedList<Counted, 4> list;
        std::vector<const Counted*> places;
        for (int i = 0; i < 11; ++i) {
            places.push_back(&list.emplace_back(i));
        }
        EXPECT_EQ(Counted::alive, 11);
        ASSERT_EQ(list.size(), 11U);
        for (int i = 0; i < 11; ++i) {
            EXPECT_EQ(&list[static_cast<std::size_t>(i)], places[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(list[static_cast<std::size_t>(i)].Value, i);
        }
        list.pop_back();
        EXPECT_EQ(Counted::alive, 10);
        EXPECT_EQ(list.back().Value, 9);
        EXPECT_EQ(list.emplace_back(42).Value, 42);
        list.clear();
        EXPECT_EQ(Counted::alive, 0);
        EXPECT_TRUE(list.empty());
        list.emplace_back(1);
        list.emplace_back(2);
    }
    EXPECT_EQ(Counted::alive, 0) << "the list's end destroys what it holds";
}

} // namespace
} // namespace qv

#include "storage/TextInterner.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

using namespace std::string_literals;

namespace qv {
namespace {

TEST(TextInterner, EqualTextsShareOneBufferAndUnequalOnesDoNot)
{
    // Texts that a careless table mixes up: prefixes of each other, a trailing zero byte, the same
    // bytes in another order, non-ASCII.
    const std::vector<std::string> texts { "chrome.exe", "chrome.ex", "chrome.exe\0"s, "emorhc.exe", "",
        "Grüße – Notizen", "Page 12 of the plan - Site 5 - Google Chrome",
        "Page 21 of the plan - Site 5 - Google Chrome" };
    TextInterner interner;
    std::vector<QString> first;
    for (const std::string& text : texts) {
        first.push_back(interner.Of(text));
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string copy = texts[i]; // other bytes of the same text
        const QString again = interner.Of(copy);
        EXPECT_EQ(again, QString::fromUtf8(texts[i].data(), static_cast<qsizetype>(texts[i].size()))) << i;
        EXPECT_EQ(again.constData(), first[i].constData()) << "text " << i << " shares its first buffer";
        EXPECT_FALSE(again.isNull()) << i;
        for (std::size_t j = 0; j < texts.size(); ++j) {
            if (j != i) {
                EXPECT_NE(again, first[j]) << i << " against " << j;
            }
        }
    }
    EXPECT_EQ(interner.Size(), texts.size());
}

TEST(TextInterner, ANullViewGivesANullText)
{
    TextInterner interner;
    EXPECT_TRUE(interner.Of(std::string_view()).isNull());
    EXPECT_EQ(interner.Size(), 0U);
    EXPECT_TRUE(interner.Of(std::string_view("", 0)).isEmpty());
    EXPECT_FALSE(interner.Of(std::string_view("", 0)).isNull());
}

TEST(TextInterner, KeepsItsOwnCopyOfTheBytes)
{
    // A row's bytes are the database's and change with the next row.
    TextInterner interner;
    std::string row = "Document 1 - notes";
    const QString first = interner.Of(row);
    row[9] = '2';
    const QString second = interner.Of(row);
    EXPECT_EQ(first, QStringLiteral("Document 1 - notes"));
    EXPECT_EQ(second, QStringLiteral("Document 2 - notes"));
    row[9] = '1';
    EXPECT_EQ(interner.Of(row).constData(), first.constData());
}

TEST(TextInterner, FindsEveryTextAgainAfterGrowing)
{
    // Far more texts than the room asked for, so that the table grows several times.
    TextInterner interner(4);
    std::vector<std::string> texts;
    std::vector<QString> first;
    for (int i = 0; i < 5000; ++i) {
        texts.push_back("Page " + std::to_string(i) + " of the plan - Google Chrome");
        first.push_back(interner.Of(texts.back()));
    }
    EXPECT_EQ(interner.Size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QString again = interner.Of(std::string(texts[i]));
        ASSERT_EQ(again.constData(), first[i].constData()) << i;
        ASSERT_EQ(again, QString::fromStdString(texts[i])) << i;
    }
    EXPECT_EQ(interner.Size(), texts.size());
}

} // namespace
} // namespace qv
